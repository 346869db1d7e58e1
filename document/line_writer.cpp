#include "document/line_writer.h"

#include <QByteArray>
#include <QFileDevice>

namespace vopralis {

bool CrLfLineWriter::writeAll(QByteArrayView bytes) {
    // A device may take part of the bytes; the rest is offered again until it refuses.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = m_device.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        done += static_cast<qsizetype>(n);
    }
    return true;
}

bool CrLfLineWriter::writeLine(QByteArrayView line) {
    return !m_failed && writeAll(line) && writeAll("\r\n");
}

bool CrLfLineWriter::finish(QString* error) {
    if (!m_failed) {
        if (auto* file = qobject_cast<QFileDevice*>(&m_device)) m_failed = !file->flush();
    }
    if (m_failed && error) *error = QStringLiteral("Ошибка записи: %1").arg(m_device.errorString());
    return !m_failed;
}

}  // namespace vopralis
