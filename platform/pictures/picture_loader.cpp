/*
 * Loads a picture file by its extension and reports a failure as a null image with a Russian
 * reason. LoadPicture checks the extension, file, access and size in that order, then passes the
 * path to the raster reader or to the metafile route, which draws in a child process. One
 * extension table serves both the format lookup and the first entry of the dialog filter.
 */
#include "platform/pictures/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

#include "platform/pictures/metafile_loader.h"

namespace vopralis {

namespace {

using Format = PictureFormat;

struct FormatEntry {
    const char* extension;
    Format format;
};

// In the order of the dialog's filter.
constexpr FormatEntry kExtensions[] = {
    {"jpg", Format::Jpeg}, {"jpeg", Format::Jpeg}, {"bmp", Format::Bitmap},
    {"ico", Format::Icon}, {"emf", Format::Emf},   {"wmf", Format::Wmf},
};

// Both values go into a single arg() call, so a path that itself contains "%2" is not filled in
// with the reason.
PictureResult failure(const QString& path, const QString& reason) {
    return {{},
            QStringLiteral("Не удается загрузить рисунок %1: %2.")
                .arg(QDir::toNativeSeparators(path), reason)};
}

QString damaged() { return QStringLiteral("файл поврежден или имеет неверный формат"); }

PictureResult loadRaster(const QString& path, Format format) {
    QImageReader reader(path, RasterReaderFormat(format));
    const QSize size = reader.size();  // from the header, before any pixel is decoded
    // The product is taken in 64 bits: 50000 x 50000 is 2.5 billion, too much for an int. A header
    // that gives no valid size is left for read() to judge.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxRasterPixels)
        return failure(path, QStringLiteral("рисунок слишком велик"));
    const QImage image = reader.read();
    if (image.isNull()) return failure(path, damaged());
    return {image, {}};
}

PictureResult loadMetafile(const QString& path, Format format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(path, QStringLiteral("нет доступа к файлу"));
    // The extra byte tells a file exactly at the limit from a longer one, even if the file has
    // grown since LoadPicture checked its size.
    const QByteArray data = file.read(kMaxMetafileBytes + 1);
    if (data.size() > kMaxMetafileBytes) return failure(path, QStringLiteral("файл слишком велик"));
    const MetafileKind kind = format == Format::Wmf ? MetafileKind::Wmf : MetafileKind::Emf;
    const QImage image = LoadMetafile(kind, data);
    if (image.isNull()) return failure(path, damaged());
    return {image, {}};
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatEntry& entry : kExtensions)
        if (suffix == QLatin1String(entry.extension)) return entry.format;
    return std::nullopt;
}

// Whatever is neither bitmap nor icon yields "jpeg", so callers must sort out metafiles first, as
// LoadPicture does.
QByteArray RasterReaderFormat(PictureFormat format) {
    return format == Format::Bitmap ? "bmp" : format == Format::Icon ? "ico" : "jpeg";
}

PictureResult LoadPicture(const QString& path) {
    const std::optional<Format> format = PictureFormatOf(path);
    if (!format) return failure(path, QStringLiteral("неизвестное расширение файла"));
    const QFileInfo info(path);
    // Comes before the access check because a missing file is not readable either and would be
    // reported as having no access.
    if (!info.isFile()) return failure(path, QStringLiteral("файл не найден"));
    if (!info.isReadable()) return failure(path, QStringLiteral("нет доступа к файлу"));
    const bool metafile = IsMetafile(*format);
    if (info.size() > MaxPictureFileBytes(*format))
        return failure(path, QStringLiteral("файл слишком велик"));
    return metafile ? loadMetafile(path, *format) : loadRaster(path, *format);
}

QString PictureDialogFilter() {
    QStringList all;
    // A new table row joins this entry by itself, but the entries for single formats below are
    // written by hand.
    for (const FormatEntry& entry : kExtensions)
        all << QStringLiteral("*.") + QLatin1String(entry.extension);
    return QStringLiteral("Все рисунки|") + all.join(u';') +
           QStringLiteral(
               "|Рисунки JPEG|*.jpg;*.jpeg|Точечные рисунки|*.bmp|Значки|*.ico|"
               "Расширенные метафайлы|*.emf|Метафайлы|*.wmf");
}

}  // namespace vopralis
