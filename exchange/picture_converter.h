#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vopralis {

// A picture as a learning system's file embeds it.
struct EmbeddedPicture {
    QByteArray data;    // PNG or JPEG bytes
    QString extension;  // "png" or "jpg"
};

// Pictures between the test's picture files and the formats a browser shows. The exchange
// formats call it; a layer that can decode pictures implements it.
class PictureConverter {
public:
    virtual ~PictureConverter() = default;

    // The picture file at `path` as PNG or JPEG bytes: JPEG as it is, every other kind drawn
    // and encoded as PNG. Nothing, with a Russian message in *error, when it cannot be read.
    virtual std::optional<EmbeddedPicture> embed(const QString& path, QString* error) = 0;

    // Writes an embedded picture (any kind the converter can decode) into `folder` as a file
    // the editor shows: JPEG as it is, every other kind as BMP. Its bare name is new: it
    // clashes with no file in the folder, and is made of ASCII letters, digits, '_' and '-',
    // taken from `suggestedName` where it has them. Returns that name, or nothing with a
    // Russian message in *error.
    virtual std::optional<QString> store(const QByteArray& data, const QString& suggestedName,
                                         const QString& folder, QString* error) = 0;
};

}  // namespace vopralis
