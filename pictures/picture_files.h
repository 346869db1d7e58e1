#pragma once

#include "exchange/picture_converter.h"

namespace vopralis {

// Pictures for the exchange formats, drawn as the editor draws them (LoadPicture): a JPEG file
// goes as it is and every other kind, metafiles included, as PNG; an embedded picture becomes
// a JPEG file as it is, read back once written by the picture helper as the editor will, or a
// BMP file (drawn on white where it is transparent, as BMP has no transparency the editor
// shows), decoded here since the helper reads the program's own formats only.
class PictureFiles final : public PictureConverter {
public:
    std::optional<EmbeddedPicture> embed(const QString& path, QString* error) override;
    std::optional<QString> store(const QByteArray& data, const QString& suggestedName,
                                 const QString& folder, QString* error) override;
};

}  // namespace vopralis
