#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace vopralis {

struct PictureResult {
    QImage image;   // null on failure
    QString error;  // the failure's message, in Russian, naming the file
    bool ok() const { return !image.isNull(); }
};

// Loads a picture by its file's extension, in either case: bitmap (.bmp), icon (.ico),
// JPEG (.jpg, .jpeg), Windows metafile (.wmf) and enhanced metafile (.emf). Any other
// extension, a missing file, an oversized file or picture, or damaged data is a failure,
// never a crash or a hang. Metafiles are drawn at their natural size, at most 2048 pixels
// on the long side.
PictureResult LoadPicture(const QString& path);

// The formats LoadPicture reads, told by the file name's extension in either case: bitmap
// (.bmp), icon (.ico), JPEG (.jpg, .jpeg), Windows metafile (.wmf), enhanced metafile (.emf).
enum class PictureFormat { Bitmap, Icon, Jpeg, Wmf, Emf };
// Nothing for any other extension.
std::optional<PictureFormat> PictureFormatOf(const QString& path);
inline bool IsMetafile(PictureFormat format) {
    return format == PictureFormat::Wmf || format == PictureFormat::Emf;
}
// The QImageReader format name of a bitmap, icon or JPEG.
QByteArray RasterReaderFormat(PictureFormat format);

// The picture dialog's filter, "Description|*.ext;*.ext|...": one entry for all loadable
// formats first, then one a format.
QString PictureDialogFilter();

// Larger inputs are refused before they are read.
constexpr qint64 kMaxRasterFileBytes = 64LL * 1024 * 1024;
constexpr qint64 kMaxMetafileBytes = 16LL * 1024 * 1024;
// The most pixels a bitmap, icon or JPEG may have (a 40-megapixel photograph).
constexpr qint64 kMaxRasterPixels = 40LL * 1000 * 1000;
inline qint64 MaxPictureFileBytes(PictureFormat format) {
    return IsMetafile(format) ? kMaxMetafileBytes : kMaxRasterFileBytes;
}

}  // namespace vopralis
