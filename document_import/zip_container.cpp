/*
 * Opens a zip archive held in memory and hands out its entries under size limits. open() judges
 * the archive by its directory and records the inflated size of each accepted entry in m_sizes;
 * read() relies on that table, so open() has to succeed first. Data is inflated only in read(),
 * which holds it to the recorded size.
 */
#include "document_import/zip_container.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QRegularExpression>

namespace vopralis {

namespace {

// Returns nullopt so that read() can report and leave in one statement; open() drops the result
// and returns false itself.
std::nullopt_t fail(QString* error, const QString& message) {
    if (error) *error = message;
    return std::nullopt;
}

// A name that would point outside the container if it were taken as a path.
bool escapesContainer(const QString& name) {
    // Both kinds of slash count, and a colon anywhere refuses drive names such as "C:x". Below,
    // "a/../b" is refused although it stays inside, while "a..b" passes because only a whole part
    // is compared.
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':')) return true;
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == u"..") return true;
    return false;
}

// Rounds up to whole units of 1048576 bytes: 1 byte gives 1, and 1048577 bytes give 2.
QString megabytes(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

// Defined here, where QuaZip is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
ZipContainer::ZipContainer() = default;
ZipContainer::~ZipContainer() = default;

bool LooksLikeZip(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04"); }

bool ZipContainer::open(const QByteArray& bytes, QString* error, const ContainerLimits& limits) {
    // m_buffer points at this member and m_zip reads through m_buffer, so the copy has to live as
    // long as they do.
    m_bytes = bytes;
    m_buffer.setBuffer(&m_bytes);
    m_zip = std::make_unique<QuaZip>(&m_buffer);
    if (!LooksLikeZip(bytes) || !m_zip->open(QuaZip::mdUnzip)) {
        fail(error, QStringLiteral("это не документ: файл не является архивом ZIP"));
        return false;
    }
    if (m_zip->getEntriesCount() > limits.entries) {
        fail(error, QStringLiteral("в архиве документа слишком много файлов (%1, а читается не "
                                   "больше %2)")
                        .arg(m_zip->getEntriesCount())
                        .arg(limits.entries));
        return false;
    }
    qint64 total = 0;
    for (const QuaZipFileInfo64& entry : m_zip->getFileInfoList64()) {
        if (escapesContainer(entry.name)) {
            fail(error, QStringLiteral("в архиве документа есть файл с именем вне архива («%1»): "
                                       "такой документ не читается")
                            .arg(entry.name));
            return false;
        }
        const qint64 size = qint64(entry.uncompressedSize);
        // At least 1, so that an entry with a stored size of 0 cannot cause a division by zero
        // below.
        const qint64 stored = qMax<qint64>(1, qint64(entry.compressedSize));
        total += size;
        // The directory's size is unsigned, so a huge value turns negative in qint64 and is
        // refused here too.
        if (size < 0 || total > limits.totalBytes) {
            fail(error, QStringLiteral("архив документа распаковывается больше чем в %1 МБ: такой "
                                       "документ не читается")
                            .arg(megabytes(limits.totalBytes)));
            return false;
        }
        // Whole division: 2097152 bytes stored in 20480 give 102 and are refused by the default
        // limit, while stored in 20800 they give 100 and pass.
        if (size >= limits.ratioFrom && size / stored > limits.ratio) {
            fail(error, QStringLiteral("файл «%1» в архиве документа сжат в %2 раз: так сжимают "
                                       "только поддельные архивы, документ не читается")
                            .arg(entry.name)
                            .arg(size / stored));
            return false;
        }
        m_sizes.insert(entry.name, size);
    }
    return true;
}

std::optional<QByteArray> ZipContainer::read(const QString& name, qint64 maxBytes, QString* error) {
    // Before any open() the table is empty, so the function leaves here without touching the null
    // m_zip.
    const auto size = m_sizes.constFind(name);
    if (size == m_sizes.cend())
        return fail(error, QStringLiteral("в архиве документа нет файла «%1»").arg(name));
    auto tooLarge = [&] {
        return fail(error, QStringLiteral("файл «%1» в архиве документа больше %2 МБ: такой "
                                          "документ не читается")
                               .arg(name, megabytes(maxBytes)));
    };
    if (*size > maxBytes) return tooLarge();
    if (!m_zip->setCurrentFile(name, QuaZip::csSensitive))
        return fail(error, QStringLiteral("архив документа повреждён"));
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("файл «%1» в архиве документа не читается").arg(name));
    // The directory may lie about the size: never inflate more than it promised.
    QByteArray data = file.read(*size + 1);
    // One byte more than promised was requested: for a promised 10, receiving 11 proves that the
    // entry is longer.
    if (data.size() > *size) return tooLarge();
    // Closing comes before the error check because the checksum of a fully read entry is verified
    // on close. The size comparison catches an entry that ends early.
    file.close();
    if (file.getZipError() != UNZ_OK || data.size() != *size)
        return fail(error, QStringLiteral("файл «%1» в архиве документа повреждён").arg(name));
    return data;
}

}  // namespace vopralis
