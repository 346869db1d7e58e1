#include "pictures/picture_probe.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "core/ansi.h"
#include "pictures/picture_loader.h"

namespace vopralis {

namespace {

// The first bytes of a file, in one read: enough for the header of nearly every picture.
constexpr qint64 kHeadBytes = 4096;

bool headerIsReadable(QIODevice& device, PictureFormat format) {
    QImageReader reader(&device, RasterReaderFormat(format));
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    return size.isValid() && qint64(size.width()) * size.height() <= kMaxRasterPixels;
}

bool rasterHeaderIsReadable(const QByteArray& head, const QString& path, PictureFormat format) {
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    if (headerIsReadable(buffer, format)) return true;
    if (head.size() < kHeadBytes) return false;  // the whole file was there
    // A header past the first bytes (a JPEG after a large EXIF block): from the file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && headerIsReadable(file, format);
}

// A Windows metafile: an optional placeable header (22 bytes, its own key), then the standard
// header: type 1 (memory) or 2 (disk), a header of 9 words, version 1 or 3.
bool wmfHeaderIsReadable(const QByteArray& data) {
    constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    qsizetype at = 0;
    if (data.size() >= 4 && qFromLittleEndian<quint32>(data.constData()) == kPlaceableKey) at = 22;
    if (data.size() < at + 18) return false;
    const char* header = data.constData() + at;
    const quint16 type = qFromLittleEndian<quint16>(header);
    const quint16 headerWords = qFromLittleEndian<quint16>(header + 2);
    const quint16 version = qFromLittleEndian<quint16>(header + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

// An enhanced metafile begins with its header record: type 1, at least 88 bytes long and
// within the file, the signature " EMF" at offset 40, and a description (UTF-16 characters)
// that lies inside the header record, where the converter looks for it.
bool emfHeaderIsReadable(const QByteArray& data, qint64 fileSize) {
    constexpr quint32 kSignature = 0x464D4520;
    constexpr quint32 kHeaderBytes = 88;
    if (data.size() < qsizetype(kHeaderBytes)) return false;
    const char* header = data.constData();
    const quint32 recordSize = qFromLittleEndian<quint32>(header + 4);
    if (qFromLittleEndian<quint32>(header) != 1 || recordSize < kHeaderBytes ||
        recordSize > fileSize || qFromLittleEndian<quint32>(header + 40) != kSignature)
        return false;
    const quint64 descriptionChars = qFromLittleEndian<quint32>(header + 60);
    const quint64 descriptionAt = qFromLittleEndian<quint32>(header + 64);
    return descriptionChars == 0 || descriptionAt + 2 * descriptionChars <= recordSize;
}

}  // namespace

PictureState ProbePictureFile(const QString& path) {
    // Opened first, as the file is looked up once so: a check looks at every picture of a
    // test. Unbuffered, so that the head is one read. A folder cannot be opened as a file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QFileInfo::exists(path) ? PictureState::Unreadable : PictureState::Missing;
    const qint64 fileSize = file.size();
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format || fileSize > MaxPictureFileBytes(*format)) return PictureState::Unreadable;
    const QByteArray head = file.read(kHeadBytes);
    file.close();
    bool readable = false;
    switch (*format) {
        case PictureFormat::Wmf:
            readable = wmfHeaderIsReadable(head);
            break;
        case PictureFormat::Emf:
            readable = emfHeaderIsReadable(head, fileSize);
            break;
        default:
            readable = rasterHeaderIsReadable(head, path, *format);
    }
    return readable ? PictureState::Readable : PictureState::Unreadable;
}

PictureState PictureFolderProbe::probe(const QByteArray& name) const {
    // No file name holds a NUL byte; Qt would warn about such a name on every look.
    if (name.contains('\0')) return PictureState::Missing;
    const auto seen = m_seen.constFind(name);
    if (seen != m_seen.constEnd()) return *seen;
    const PictureState state = ProbePictureFile(m_folder + u'/' + FromAnsi(name));
    m_seen.insert(name, state);
    return state;
}

PictureState KeptPictureFolderProbe::probe(const QByteArray& name) const {
    if (name.contains('\0')) return PictureState::Missing;
    const QString path = m_folder + u'/' + FromAnsi(name);
    const QFileInfo info(path);
    if (!info.exists()) {
        m_kept.remove(name);
        return PictureState::Missing;
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const auto kept = m_kept.constFind(name);
    if (kept != m_kept.constEnd() && kept->size == size && kept->modified == modified)
        return kept->state;
    const PictureState state = ProbePictureFile(path);
    m_kept.insert(name, {size, modified, state});
    return state;
}

}  // namespace vopralis
