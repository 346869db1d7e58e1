/*
 * Picks the picture's kind by its signature and reads width and height from the header bytes; only
 * JPEG needs a walk over its segments. The integer helpers check no bounds, so each caller tests
 * the size first.
 */
#include "document_import/picture_size.h"

#include <QtEndian>
#include <limits>

namespace vopralis {

namespace {

quint32 bigEndian32(const QByteArray& b, qsizetype at) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}
quint16 bigEndian16(const QByteArray& b, qsizetype at) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}
quint16 littleEndian16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}
qint32 littleEndian32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// Clamps before narrowing: a PNG side of 3000000000 becomes 2147483647 instead of a negative int.
std::optional<QSize> sized(qint64 width, qint64 height) {
    // QSize holds int: a larger side is refused as too large anyway.
    const qint64 side = std::numeric_limits<int>::max();
    return QSize(int(qMin(width, side)), int(qMin(height, side)));
}

// The first frame header (SOF0..SOF15 but DHT, JPG and DAC) gives the size.
std::optional<QSize> jpegSize(const QByteArray& b) {
    qsizetype at = 2;
    // Nine bytes reach the end of the width: marker 2, length 2, precision 1, height 2, width 2.
    while (at + 9 <= b.size()) {
        if (uchar(b[at]) != 0xFF) return std::nullopt;
        const uchar marker = uchar(b[at + 1]);
        // A marker may be preceded by extra 0xFF fill bytes.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return sized(bigEndian16(b, at + 7), bigEndian16(b, at + 5));
        // The length counts its own two bytes but not the marker: at 2 with length 16, the next is
        // at 20.
        at += 2 + bigEndian16(b, at + 2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QSize> PictureSizeByHeader(const QByteArray& b) {
    if (b.startsWith("\x89PNG\r\n\x1a\n") && b.size() >= 24)
        return sized(bigEndian32(b, 16), bigEndian32(b, 20));
    if (b.startsWith("\xFF\xD8")) return jpegSize(b);
    if ((b.startsWith("GIF87a") || b.startsWith("GIF89a")) && b.size() >= 10)
        return sized(littleEndian16(b, 6), littleEndian16(b, 8));
    // A negative height means rows stored top down. Widening first keeps qAbs from overflowing on
    // the smallest qint32.
    if (b.startsWith("BM") && b.size() >= 26)
        return sized(qAbs(qint64(littleEndian32(b, 18))), qAbs(qint64(littleEndian32(b, 22))));
    return std::nullopt;
}

}  // namespace vopralis
