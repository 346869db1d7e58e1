#pragma once

#include <QHash>
#include <QSet>

#include "exchange/picture_converter.h"
#include "pictures/picture_budget.h"

namespace vopralis {

// The most bytes of pictures one import writes (what 100 photographs of 5 MB take).
constexpr qint64 kMostImportedPictureBytes = 512LL * 1024 * 1024;

// Pictures for the exchange formats, drawn as the editor draws them (LoadPicture): a JPEG file
// goes as it is and every other kind, metafiles included, as PNG. An embedded picture is
// decoded by the picture helper, under its limits, as the editor will show it: a JPEG is
// kept as it is, every other kind (PNG, GIF, BMP, SVG that refers to nothing outside itself)
// is drawn on white, as BMP has no transparency the editor shows, and written as
// stored_picture.h says. One object serves one import or export: all it writes together stays
// under kMostImportedPictureBytes, the pictures folder is listed once, and its pictures share
// one PictureBudget: those after it are reported, not read.
class PictureFiles final : public PictureConverter {
public:
    explicit PictureFiles(qint64 mostBytes = kMostImportedPictureBytes) : m_mostBytes(mostBytes) {}
    // The flag of the teacher's "Отмена": once set, no picture more is read.
    void stopWhen(const std::atomic<bool>* cancelled) { m_budget.stopWhen(cancelled); }
    std::optional<EmbeddedPicture> embed(const QString& path, QString* error) override;
    std::optional<QString> store(const QByteArray& data, const QString& suggestedName,
                                 const QString& folder, QString* error) override;

private:
    QString freeName(const QString& folder, const QString& base, const QString& extension);
    bool writeNewFile(const QString& folder, const QString& base, const QString& extension,
                      const QByteArray& bytes, QString* name, QString* error);

    qint64 m_mostBytes;
    PictureBudget m_budget;
    qint64 m_written = 0;
    QHash<QString, QSet<QString>> m_taken;  // a folder's names in lower case, once listed
};

}  // namespace vopralis
