/*
 * Packs named parts into a zip held in memory and unpacks one again, keeping the order of the
 * parts. Both directions run QuaZip over a QBuffer, and a failure reported on the way gives
 * nullopt instead of a partial result.
 */
#include "print/zip_parts.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QDateTime>

namespace vopralis {

std::optional<QByteArray> ZipBytes(const ZipParts& parts, bool storeFirst) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) return std::nullopt;
    const QDateTime fixedDate(QDate(2000, 1, 1), QTime(0, 0));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto& [name, data] = parts[i];
        QuaZipFile file(&zip);
        QuaZipNewInfo info(name);
        info.dateTime = fixedDate;
        const bool stored = storeFirst && i == 0;
        // Method 0 with level 0 stores the bytes as they are.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED,
                       stored ? 0 : Z_DEFAULT_COMPRESSION) ||
            file.write(data) != data.size())
            return std::nullopt;
        // Closing writes out what the compressor still holds, so the error is read after it.
        file.close();
        if (file.getZipError() != 0) return std::nullopt;
    }
    // The central directory is written here; before it, bytes is no complete zip.
    zip.close();
    if (zip.getZipError() != 0) return std::nullopt;
    return bytes;
}

std::optional<ZipParts> UnzipBytes(const QByteArray& bytes) {
    // QBuffer needs an array it may modify, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) return std::nullopt;
    ZipParts parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        parts.append({zip.getCurrentFileName(), file.readAll()});
        file.close();
    }
    // The loop stops at the last entry and on an error alike; the error code tells them apart.
    if (zip.getZipError() != 0) return std::nullopt;
    return parts;
}

}  // namespace vopralis
