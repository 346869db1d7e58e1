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

// The same message in two parts, for a writer that sends the pixels another way: the
// header, and the raster whose bits follow it (null when there are none). An opaque raster
// goes as it is; any other is premultiplied first.
QByteArray PictureMessageHeader(const PictureMessage& message, QImage* raster);

// The message a header starts, for a reader that gets the pixels another way: the outcome,
// the picture's size, and in *raster the raster's size (empty without one). Nothing when the
// header is not one of a message with at most `maxPixels` pixels.
std::optional<PictureMessage> StartPictureMessage(QByteArrayView header, qint64 maxPixels,
                                                  QSize* raster);

// Nothing unless `bytes` is exactly one whole message within `maxPixels`.
std::optional<PictureMessage> DecodePictureMessage(const QByteArray& bytes, qint64 maxPixels);

}  // namespace vopralis
