#include "platform/pictures/picture_probe.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "platform/core/ansi.h"
#include "platform/pictures/picture_loader.h"

namespace vopralis {

namespace {

bool rasterHeaderIsReadable(const QString& path, PictureFormat format) {
    QImageReader reader(path, RasterReaderFormat(format));
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    return size.isValid() && qint64(size.width()) * size.height() <= kMaxRasterPixels;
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

bool metafileHeaderIsReadable(const QString& path, PictureFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.read(88);
    return format == PictureFormat::Wmf ? wmfHeaderIsReadable(data)
                                        : emfHeaderIsReadable(data, file.size());
}

}  // namespace

PictureState ProbePictureFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return PictureState::Missing;
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format || !info.isFile() || !info.isReadable() ||
        info.size() > MaxPictureFileBytes(*format))
        return PictureState::Unreadable;
    const bool readable = IsMetafile(*format) ? metafileHeaderIsReadable(path, *format)
                                              : rasterHeaderIsReadable(path, *format);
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

}  // namespace vopralis
