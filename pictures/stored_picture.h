#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vopralis {

// A picture from an exchange file as the file written for the test: a BMP of the fewest bits
// its colours allow (1, 4 or 8 bits with a colour table of exactly its colours, so nothing
// changes), a JPEG for a large picture of more colours (a photograph), a 24-bit BMP for a
// small one. The image has no transparency (drawn on white first).
struct StoredPicture {
    QByteArray bytes;
    QString extension;  // "bmp" or "jpg"
};
StoredPicture EncodeStoredPicture(const QImage& opaque);

// The image in a format Qt writes ("png", "bmp", "jpeg"), at a quality (-1: Qt's own).
QByteArray EncodedPicture(const QImage& image, const char* format, int quality = -1);

// A picture of more colours is stored as JPEG when its 24-bit BMP would pass this.
constexpr qint64 kMostTrueColourBmpBytes = 1024 * 1024;

}  // namespace vopralis
