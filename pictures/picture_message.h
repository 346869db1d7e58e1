#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vopralis {

// What the picture helper (vopralis-picture) writes to its standard output: a header of six
// native 32-bit words, "VPIC", the outcome, the raster's width and height and the picture's
// own width and height, then with a picture its pixels, premultiplied ARGB32, rows packed.
enum class PictureOutcome : quint32 {
    Decoded = 0,
    Damaged = 1,   // not a picture of its format, or refused by the decoder
    TooLarge = 2,  // a sound header that asks for more than kMaxRasterPixels
};

struct PictureMessage {
    PictureOutcome outcome = PictureOutcome::Damaged;
    QImage image;    // with Decoded only: the raster, possibly shrunk
    QSize fullSize;  // the picture's own size; empty when unknown
};

constexpr qsizetype kPictureHeaderBytes = 24;

QByteArray EncodePictureMessage(const PictureMessage& message);

// The whole size a message with this header has; nothing when the header is not one of a
// message with at most `maxPixels` pixels.
std::optional<qsizetype> PictureMessageSize(QByteArrayView header, qint64 maxPixels);

// Nothing unless `bytes` is exactly one whole message within `maxPixels`.
std::optional<PictureMessage> DecodePictureMessage(const QByteArray& bytes, qint64 maxPixels);

}  // namespace vopralis
