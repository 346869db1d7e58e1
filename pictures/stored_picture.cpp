/*
 * Chooses how a picture is stored by counting its colours. The image is first brought to 32-bit
 * pixels, then indexed() tries to build a colour table; with one or two colours the result becomes
 * a monochrome BMP, with up to 256 an indexed BMP, and beyond that the pixel count decides between
 * JPEG and a true-colour BMP.
 */
#include "pictures/stored_picture.h"

#include <QBuffer>
#include <QHash>
#include <optional>

namespace vopralis {

namespace {

constexpr int kJpegQuality = 90;

// The picture over a table of its own colours, when it has at most 256 of them.
std::optional<QImage> indexed(const QImage& image) {
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull()) return std::nullopt;
    QList<QRgb> table;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the row as QRgb relies on the caller having converted the image to Format_RGB32.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* target = out.scanLine(y);
        QRgb last = 0;
        uchar lastIndex = 0;
        bool haveLast = false;
        for (int x = 0; x < image.width(); ++x) {
            // The top byte of an RGB32 pixel is no part of its colour; fixing it at 0xff keeps
            // equal colours equal.
            const QRgb colour = row[x] | 0xff000000u;
            // A run of one colour needs a single hash lookup.
            if (!haveLast || colour != last) {
                auto found = index.constFind(colour);
                if (found == index.constEnd()) {
                    // The 257th colour ends the attempt, so an index always fits a uchar.
                    if (table.size() == 256) return std::nullopt;
                    found = index.insert(colour, uchar(table.size()));
                    table.append(colour);
                }
                last = colour;
                lastIndex = *found;
                haveLast = true;
            }
            target[x] = lastIndex;
        }
    }
    out.setColorTable(table);
    return out;
}

}  // namespace

QByteArray EncodedPicture(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

StoredPicture EncodeStoredPicture(const QImage& opaque) {
    const QImage image = opaque.convertToFormat(QImage::Format_RGB32);
    // Qt writes an indexed picture of at most 16 colours with 4 bits, and two colours as
    // one bit once they are a monochrome picture.
    if (const std::optional<QImage> few = indexed(image)) {
        if (few->colorCount() <= 2) {
            QList<QRgb> table = few->colorTable();
            // A monochrome table needs two entries: a picture all white (0xffffffff) gets black
            // (0xff000000) as the unused second.
            if (table.size() == 1) table.append(table[0] ^ 0x00ffffffu);
            const QImage mono = few->convertToFormat(QImage::Format_Mono, table,
                                                     Qt::ThresholdDither | Qt::AvoidDither);
            if (!mono.isNull()) return {EncodedPicture(mono, "bmp"), QStringLiteral("bmp")};
        }
        return {EncodedPicture(*few, "bmp"), QStringLiteral("bmp")};
    }
    // 700 x 500 pixels make 1,050,000 bytes, above the limit of 1,048,576, and become a JPEG; 600
    // x 500 make 900,000 and stay a BMP. The qint64 keeps the product from overflowing.
    if (qint64(image.width()) * image.height() * 3 > kMostTrueColourBmpBytes)
        return {EncodedPicture(image, "jpeg", kJpegQuality), QStringLiteral("jpg")};
    return {EncodedPicture(image, "bmp"), QStringLiteral("bmp")};
}

}  // namespace vopralis
