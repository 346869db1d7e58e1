#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vopralis {

// The picture formats the program reads, chosen by a file's extension alone; and the kinds
// that only exchange files embed (PNG, GIF, SVG), which the helper decodes for their import
// and no extension of a question's picture names.
enum class PictureFormat { Bitmap, Icon, Jpeg, Wmf, Emf, Png, Gif, Svg };

// The format a file's extension (in either case) names; nothing for any other extension.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The kind of a picture embedded in an exchange file or a document, from its first bytes:
// JPEG, PNG, GIF, BMP or SVG; nothing for a kind not read.
std::optional<PictureFormat> EmbeddedPictureFormat(const QByteArray& data);

inline bool IsMetafile(PictureFormat format) {
    return format == PictureFormat::Wmf || format == PictureFormat::Emf;
}

// Drawn from vector instructions rather than decoded from pixels.
inline bool IsDrawing(PictureFormat format) {
    return IsMetafile(format) || format == PictureFormat::Svg;
}

// The QImageReader format name of a bitmap, icon, JPEG, PNG or GIF.
QByteArray RasterReaderFormat(PictureFormat format);

// The extensions the program reads, without the dot, in the order of the picture dialog.
QStringList PictureExtensions();

// The format's name on the picture helper's command line, and back.
const char* PictureFormatName(PictureFormat format);
std::optional<PictureFormat> PictureFormatFromName(QByteArrayView name);

// Larger files are refused before they are read.
constexpr qint64 kMaxRasterFileBytes = 64LL * 1024 * 1024;
constexpr qint64 kMaxMetafileBytes = 16LL * 1024 * 1024;
inline qint64 MaxPictureFileBytes(PictureFormat format) {
    return IsDrawing(format) ? kMaxMetafileBytes : kMaxRasterFileBytes;
}

// The one limit on a picture's size: the most pixels a bitmap, icon or JPEG may have (a
// 40-megapixel photograph). A picture over it is "too large", never "damaged".
constexpr qint64 kMaxRasterPixels = 40LL * 1000 * 1000;

// The picture helper gets this long, from its start to its end, and this much memory beyond
// what it has at its start (a 40-megapixel progressive JPEG needs about half of it).
constexpr int kPictureTimeoutMs = 5000;
constexpr qint64 kPictureHelperMemoryBytes = 1024LL * 1024 * 1024;

// The helper's time for a picture whose run starts now: kPictureTimeoutMs, or the
// environment's VOPRALIS_PICTURE_TIMEOUT_MS when that is a positive number of milliseconds
// (tests of files that use up the whole time give them a short one).
int PictureTimeoutMs();

// The longest side of a drawn metafile; the picture box stretches it anyway.
constexpr int kMaxMetafileSide = 2048;

}  // namespace vopralis
