#include "pictures/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>

#include "pictures/metafile_loader.h"
#include "pictures/svg_check.h"

namespace vopralis {

namespace {

QSize bounded(QSize size, int maxSide) {
    if (maxSide <= 0 || std::max(size.width(), size.height()) <= maxSide) return size;
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The picture shrunk to at most maxSide on its longer side.
QImage boundedImage(const QImage& image, int maxSide) {
    const QSize size = bounded(image.size(), maxSide);
    if (size == image.size()) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureMessage decodeRaster(PictureFormat format, const QByteArray& data, int maxSide) {
    // Qt's own allocation limit would refuse some pictures under the program's pixel limit
    // and call them damaged; the pixel limit is the one that counts.
    QImageReader::setAllocationLimit(int(kMaxRasterPixels * 4 * 2 / (1024 * 1024)));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, RasterReaderFormat(format));
    PictureMessage message;
    const QSize size = reader.size();  // from the header, before any pixel is decoded
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxRasterPixels) {
        message.outcome = PictureOutcome::TooLarge;
        message.fullSize = size;
        return message;
    }
    // The JPEG reader shrinks while it decodes, which is far quicker for a large photograph.
    if (size.isValid() && bounded(size, maxSide) != size)
        reader.setScaledSize(bounded(size, maxSide));
    const QImage image = boundedImage(reader.read(), maxSide);
    if (image.isNull()) return message;
    message.outcome = PictureOutcome::Decoded;
    message.image = image;
    message.fullSize = size.isValid() ? size : image.size();
    return message;
}

// A drawing as its message: its own size, its raster bounded; none drawn is damaged.
PictureMessage drawnMessage(const QImage& drawn, int maxSide) {
    PictureMessage message;
    if (drawn.isNull()) return message;
    message.outcome = PictureOutcome::Decoded;
    message.fullSize = drawn.size();
    message.image = boundedImage(drawn, maxSide);
    return message;
}

PictureMessage decodeMetafile(PictureFormat format, const QByteArray& data, int maxSide) {
    QByteArray svg;
    const MetafileKind kind = format == PictureFormat::Wmf ? MetafileKind::Wmf : MetafileKind::Emf;
    if (!ConvertMetafileToSvg(kind, data, svg)) return {};
    return drawnMessage(RenderSvgPicture(svg), maxSide);
}

PictureMessage decodeSvg(const QByteArray& data, int maxSide) {
    if (!IsSelfContainedSvg(data)) return {};
    return drawnMessage(RenderSvgPicture(data), maxSide);
}

}  // namespace

PictureMessage DecodePicture(PictureFormat format, const QByteArray& data, int maxSide) {
    if (format == PictureFormat::Svg) return decodeSvg(data, maxSide);
    return IsMetafile(format) ? decodeMetafile(format, data, maxSide)
                              : decodeRaster(format, data, maxSide);
}

}  // namespace vopralis
