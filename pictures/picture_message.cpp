/*
 * Turns a picture or a failure into one flat message and back. The writing side settles outcome
 * and pixel format in PictureMessageHeader, and EncodePictureMessage appends the rows. On the
 * reading side the bytes pass through readHeader first, so the raster's size is used only after it
 * was checked. The words keep the machine's own byte order, so both ends must share it.
 */
#include "pictures/picture_message.h"

#include <cstring>

namespace vopralis {

namespace {

constexpr quint32 kMagic = 0x43495056u;  // "VPIC" in memory on a little-endian machine

struct Header {
    quint32 magic;
    quint32 outcome;
    quint32 width;
    quint32 height;
    quint32 fullWidth;
    quint32 fullHeight;
};
static_assert(sizeof(Header) == kPictureHeaderBytes);

std::optional<Header> readHeader(QByteArrayView bytes, qint64 maxPixels) {
    if (bytes.size() < kPictureHeaderBytes) return std::nullopt;
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != kMagic || header.outcome > quint32(PictureOutcome::TooLarge))
        return std::nullopt;
    const bool decoded = header.outcome == quint32(PictureOutcome::Decoded);
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass for an empty
    // raster.
    const qint64 pixels = qint64(header.width) * header.height;
    // A decoded picture needs both sides above zero and at most maxPixels pixels; any other
    // outcome must come without pixels.
    if (decoded ? (header.width == 0 || header.height == 0 || pixels > maxPixels) : pixels != 0)
        return std::nullopt;
    return header;
}

}  // namespace

QByteArray PictureMessageHeader(const PictureMessage& message, QImage* raster) {
    // A decoded outcome with a null image goes out as Damaged, since readHeader refuses a decoded
    // header of 0 by 0.
    const bool decoded = message.outcome == PictureOutcome::Decoded && !message.image.isNull();
    // Opaque pixels are premultiplied as they are: no conversion is needed.
    const QImage::Format format = message.image.format();
    *raster = !decoded ? QImage()
              : format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
                  ? message.image
                  : message.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null raster has width and height 0, as a failure's header needs. A default QSize is -1 by
    // -1, so an unknown fullSize is sent as 0 by 0.
    const Header header{
        kMagic,
        quint32(decoded                                      ? PictureOutcome::Decoded
                : message.outcome == PictureOutcome::Decoded ? PictureOutcome::Damaged
                                                             : message.outcome),
        quint32(raster->width()),
        quint32(raster->height()),
        quint32(std::max(0, message.fullSize.width())),
        quint32(std::max(0, message.fullSize.height()))};
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
}

QByteArray EncodePictureMessage(const PictureMessage& message) {
    QImage image;
    QByteArray bytes = PictureMessageHeader(message, &image);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    // A 3 by 2 raster takes 12 bytes a row, so 24 + 24 = 48 bytes in all; without a raster the
    // header alone remains.
    bytes.resize(kPictureHeaderBytes + rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bytes.data() + kPictureHeaderBytes + rowBytes * y, image.constScanLine(y),
                    size_t(rowBytes));
    return bytes;
}

std::optional<PictureMessage> StartPictureMessage(QByteArrayView header, qint64 maxPixels,
                                                  QSize* raster) {
    const std::optional<Header> read = readHeader(header, maxPixels);
    if (!read) return std::nullopt;
    PictureMessage message;
    message.outcome = PictureOutcome(read->outcome);
    message.fullSize = QSize(int(read->fullWidth), int(read->fullHeight));
    *raster = QSize(int(read->width), int(read->height));
    // The image is still null here, even for a decoded outcome; the caller has to supply the
    // pixels.
    return message;
}

std::optional<qsizetype> PictureMessageSize(QByteArrayView header, qint64 maxPixels) {
    const std::optional<Header> read = readHeader(header, maxPixels);
    if (!read) return std::nullopt;
    return kPictureHeaderBytes + qsizetype(read->width) * read->height * 4;
}

std::optional<PictureMessage> DecodePictureMessage(const QByteArray& bytes, qint64 maxPixels) {
    const std::optional<Header> header = readHeader(bytes, maxPixels);
    // The equality refuses a cut message as well as one with trailing bytes. The same bytes have
    // just passed readHeader, so the size can be dereferenced.
    if (!header || bytes.size() != *PictureMessageSize(bytes, maxPixels)) return std::nullopt;
    PictureMessage message;
    message.outcome = PictureOutcome(header->outcome);
    message.fullSize = QSize(int(header->fullWidth), int(header->fullHeight));
    if (message.outcome != PictureOutcome::Decoded) return message;
    QImage image(int(header->width), int(header->height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;  // no memory for it
    const qsizetype rowBytes = qsizetype(header->width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + kPictureHeaderBytes + rowBytes * y,
                    size_t(rowBytes));
    message.image = image;
    return message;
}

}  // namespace vopralis
