#pragma once

#include <QImage>
#include <QString>

namespace vopralis {

struct PictureResult {
    QImage image;  // null on failure
    QString error;  // the failure's message, in Russian, naming the file
    bool ok() const { return !image.isNull(); }
};

// Loads a picture by its file's extension, in either case: bitmap (.bmp), icon (.ico),
// JPEG (.jpg, .jpeg), Windows metafile (.wmf) and enhanced metafile (.emf). Any other
// extension, a missing file or damaged data is a failure, never a crash or a hang.
PictureResult LoadPicture(const QString& path);

// The picture dialog's filter: one entry for all loadable formats first, then one a format.
QString PictureDialogFilter();

}  // namespace vopralis
