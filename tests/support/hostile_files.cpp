/*
 * Builds pictures that take far more work to decode than their content suggests: a JPEG with one
 * scan repeated, and WMF and EMF metafiles made of many filled polygons. The callers' counts set
 * the amount of work. The JPEG is cut and rejoined from an encoder's output, while the metafiles
 * are written record by record, the body first, because their headers state sizes that are known
 * only once the body exists.
 */
#include "hostile_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

namespace vopralis::testing {

namespace {

// Tells whether entropy-coded data ends at `at`: FF 00 and FF D3 belong to the data, FF C4 or FF
// D9 ends it. An FF that is the last byte is no marker, as nothing follows it.
bool isMarker(const QByteArray& data, qsizetype at) {
    if (at + 1 >= data.size() || uchar(data[at]) != 0xFF) return false;
    const uchar next = uchar(data[at + 1]);
    return next != 0 && !(next >= 0xD0 && next <= 0xD7);  // not stuffing, not a restart
}

// The extent of every scan: its SOS segment and the entropy-coded data after it.
QList<std::pair<qsizetype, qsizetype>> scans(const QByteArray& jpeg) {
    QList<std::pair<qsizetype, qsizetype>> found;
    // Skips the two bytes of the start-of-image marker, which has no length field.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) != 0xD9) {
        // The stored length counts its own two bytes but not the marker: a segment at 20 with
        // length 17 ends at 20 + 2 + 17 = 39.
        const qsizetype end = at + 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (uchar(jpeg[at + 1]) != 0xDA) {
            at = end;
            continue;
        }
        // The length of an SOS segment covers only its header, so the end of the coded data has to
        // be searched for byte by byte.
        qsizetype data = end;
        while (data < jpeg.size() && !isMarker(jpeg, data)) ++data;
        found.append({at, data});
        at = data;
    }
    return found;
}

// Appends a value in little-endian order, as both metafile formats need. T sets the field's width,
// so callers name it explicitly.
template <typename T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A star of `points` points around (cx, cy) with radius r, as (x, y) pairs.
QList<std::pair<int, int>> star(int cx, int cy, int r, int points, int turn) {
    QList<std::pair<int, int>> corners;
    for (int i = 0; i < points; ++i) {
        // The stride of 7 visits each step once unless `points` is a multiple of 7, and `turn`
        // shifts the start. Offsets run from -r to just under r: around (500, 500) with r 450,
        // step 1 gives 500 - 283 = 217 and 500 - 211 = 289.
        const int step = (i * 7 + turn) % points;
        corners.append({cx + (r * ((step * 37) % 200 - 100)) / 100,
                        cy + (r * ((step * 53) % 200 - 100)) / 100});
    }
    return corners;
}

}  // namespace

QByteArray RepeatedScanJpeg(int side, int repeats) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // A progressive file splits the picture into several scans, the last of which can be cut out
    // and repeated.
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) return {};
    const QByteArray jpeg = buffer.data();
    const auto found = scans(jpeg);
    if (found.isEmpty()) return {};
    const auto [start, end] = found.last();
    // Everything up to the end of the last scan is kept, so `repeats` counts extra copies: 3
    // leaves that scan in the file four times, 0 returns the encoder's bytes unchanged.
    QByteArray out = jpeg.left(end);
    const QByteArray scan = jpeg.mid(start, end - start);
    for (int i = 0; i < repeats; ++i) out += scan;
    return out + jpeg.mid(end);
}

QByteArray ManyRecordWmf(int records, int points) {
    const auto record = [](QByteArray& out, quint16 function, const QList<qint16>& words) {
        // Sizes are in 16-bit words and include the size field (two words) and the function (one):
        // two parameters make 5.
        put<quint32>(out, quint32(3 + words.size()));
        put<quint16>(out, function);
        for (const qint16 word : words) put<qint16>(out, word);
    };
    QByteArray body;
    record(body, 0x020B, {0, 0});           // SetWindowOrg
    record(body, 0x020C, {1000, 1000});     // SetWindowExt
    // The pen takes object slot 0, so each brush lands in slot 1. Deleting the brush at the end of
    // a round frees that slot for the next, which is why the header can declare just two objects.
    record(body, 0x02FA, {5, 0, 0, 0, 0});  // CreatePenIndirect: no pen
    record(body, 0x012D, {0});              // SelectObject
    for (int i = 0; i < records; ++i) {
        // A brush of its own colour, drawn with, then deleted: three records a polygon.
        record(body, 0x02FC, {0, qint16(i * 97), qint16(i % 255), 0});  // CreateBrushIndirect
        record(body, 0x012D, {1});
        QList<qint16> polygon{qint16(points)};
        for (const auto& [x, y] : star(500, 500, 450, points, i)) polygon << qint16(x) << qint16(y);
        record(body, 0x0324, polygon);  // Polygon
        record(body, 0x01F0, {1});      // DeleteObject
    }
    record(body, 0x0000, {});  // EOF
    QByteArray header;
    put<quint16>(header, 1);
    put<quint16>(header, 9);
    put<quint16>(header, 0x0300);
    // Also in words: the 9 of this header and the body, without the placeable header in front.
    put<quint32>(header, quint32(9 + body.size() / 2));
    put<quint16>(header, 2);
    // The largest record, here the polygon: 3 words of head, the count and two per point, so 10
    // points give 24.
    put<quint32>(header, quint32(4 + 2 * points));
    put<quint16>(header, 0);
    QByteArray placeable;
    put<quint32>(placeable, 0x9AC6CDD7u);
    for (const qint16 word : {0, 0, 0, 1000, 1000}) put<qint16>(placeable, word);
    put<quint16>(placeable, 1000);  // units an inch: 96 x 96 pixels
    put<quint32>(placeable, 0);
    // XOR of the ten words written so far; it must be computed before it is appended itself.
    quint16 checksum = 0;
    for (qsizetype at = 0; at < placeable.size(); at += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + at);
    put<quint16>(placeable, checksum);
    return placeable + header + body;
}

QByteArray ManyRecordEmf(int records, int points) {
    QByteArray body;
    int count = 0;
    const auto record = [&](quint32 type, const QList<qint32>& values) {
        put<quint32>(body, type);
        // EMF sizes are in bytes and include the type and size fields, so one value makes 12.
        put<quint32>(body, quint32(8 + 4 * values.size()));
        for (const qint32 value : values) put<qint32>(body, value);
        ++count;
    };
    // The high bit marks a stock object, which takes no handle. Handle 0 is reserved for the
    // metafile, so the brushes reuse handle 1 and the header declares two.
    record(37, {qint32(0x80000008)});  // SelectObject: the stock null pen
    for (int i = 0; i < records; ++i) {
        // The multiplier is odd, so the low 24 bits differ for the first 16777216 brushes.
        record(39, {1, 0, qint32((i * 2654435761u) & 0xFFFFFF), 0});  // CreateBrushIndirect
        record(37, {1});                                              // SelectObject
        QList<qint32> polygon{0, 0, 400, 400, points};                // bounds, count
        for (const auto& [x, y] : star(200, 200, 180, points, i)) polygon << x << y;
        record(3, polygon);  // Polygon
        record(40, {1});     // DeleteObject
    }
    record(14, {0, 16, 20});  // EOF
    // Converts pixels at 96 to the inch into hundredths of a millimetre: 400 becomes 10583.
    const auto hundredthMm = [](int px) { return qint32(qRound(px * 2540.0 / 96)); };
    QByteArray header;
    // The header takes 88 bytes: 14 values, two 16-bit fields and 7 more values. It is a record
    // itself, hence the 88 added to the body's size and the 1 added to the count.
    for (const qint32 value : {1, 88, 0, 0, 399, 399, 0, 0, hundredthMm(400), hundredthMm(400),
                               0x464D4520, 0x10000, 88 + qint32(body.size()), count + 1})
        put<qint32>(header, value);
    put<quint16>(header, 2);  // handles
    put<quint16>(header, 0);
    for (const qint32 value : {0, 0, 0, 1024, 768, 271, 203}) put<qint32>(header, value);
    return header + body;
}

}  // namespace vopralis::testing
