#pragma once

#include <QImage>
#include <QString>

#include "pictures/picture_format.h"

namespace vopralis {

struct PictureResult {
    QImage image;    // null on failure
    QString error;   // the failure's message, in Russian, naming the file
    QSize fullSize;  // the picture's own size, also when the image was shrunk
    QString reason;  // the failure's reason alone, as the message gives it
    bool ok() const { return !image.isNull(); }
};

// Loads a picture by its file's extension, in either case: bitmap (.bmp), icon (.ico),
// JPEG (.jpg, .jpeg), Windows metafile (.wmf) and enhanced metafile (.emf). Any other
// extension, a missing file or one that is no regular file, an oversized file or picture,
// or damaged data is a failure, never a crash or a hang: the decoding runs in a picture
// helper (picture_server.h) under a time limit (PictureTimeoutMs()) and a memory limit. Metafiles
// are drawn at their natural size, at most kMaxMetafileSide pixels on the long side; with maxSide >
// 0 any picture whose longer side passes it comes back shrunk to it. Blocks until the helper is
// done: a window uses BackgroundPictureLoader instead.
// timeoutMs > 0 shortens the helper's time to that (what is left of a PictureBudget).
PictureResult LoadPicture(const QString& path, int maxSide = 0, int timeoutMs = 0);

// Decodes a picture held in memory (an exchange file's) of a kind known from its bytes, in
// the picture helper as LoadPicture does, PNG, GIF and SVG included; `name` is what a
// failure's message names. Blocks until the helper is done.
PictureResult LoadPictureData(const QByteArray& data, PictureFormat format, const QString& name,
                              int maxSide = 0, int timeoutMs = 0);

// The failure LoadPicture reports for `path`, with the reason.
PictureResult PictureFailure(const QString& path, const QString& reason);

// The reason of a picture that is no sound picture of its format.
QString PictureDamagedReason();

// The picture dialog's filter, "Description|*.ext;*.ext|...": one entry for all loadable
// formats first, then one a format.
QString PictureDialogFilter();

}  // namespace vopralis
