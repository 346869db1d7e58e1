/*
 * Builds the requests and the reply sent between two editor processes, and parses a request byte
 * by byte, since a socket may deliver it in pieces of any size. add() feeds addByte(), which
 * passes bytes to headerByte() until the length is known and then collects the name. m_status
 * carries the result from one call to the next, and Refused is final.
 */
#include "platform/instance_message.h"

#include <QFile>

namespace vopralis {

namespace {

constexpr QByteArrayView kActivate = "vopralis activate 1\n";
constexpr QByteArrayView kOpen = "vopralis open 1 ";
constexpr QByteArrayView kReply = "ok\n";
// The open request's header with the most digits that MaxHandedNameBytes can need.
const qsizetype kMaxHeaderBytes = kOpen.size() + QByteArray::number(MaxHandedNameBytes).size() + 1;

}  // namespace

QByteArray ActivateRequest() { return kActivate.toByteArray(); }

std::optional<QByteArray> OpenRequest(const QString& absoluteName) {
    const QByteArray name = QFile::encodeName(absoluteName);
    // Checked on the encoded bytes, because LENGTH counts bytes and a letter outside ASCII can
    // take several.
    if (!name.startsWith('/') || name.contains('\0') || name.size() > MaxHandedNameBytes) return {};
    return kOpen.toByteArray() + QByteArray::number(name.size()) + '\n' + name;
}

QByteArray RequestReply() { return kReply.toByteArray(); }

InstanceRequestReader::Status InstanceRequestReader::add(QByteArrayView bytes) {
    for (const char byte : bytes)
        if (addByte(byte) == Status::Refused) break;
    return m_status;
}

qsizetype InstanceRequestReader::wanted() const {
    if (m_status != Status::Incomplete) return 0;
    if (m_nameBytes == 0) return kMaxHeaderBytes - m_header.size();
    return m_nameBytes - m_name.size();
}

QString InstanceRequestReader::fileName() const { return QFile::decodeName(m_name); }

InstanceRequestReader::Status InstanceRequestReader::addByte(char byte) {
    if (m_status != Status::Incomplete) return m_status = Status::Refused;
    if (m_nameBytes == 0) return m_status = headerByte(byte);
    if ((m_name.isEmpty() && byte != '/') || byte == '\0') return m_status = Status::Refused;
    m_name.append(byte);
    return m_status = m_name.size() == m_nameBytes ? Status::Open : Status::Incomplete;
}

InstanceRequestReader::Status InstanceRequestReader::headerByte(char byte) {
    m_header.append(byte);
    // Both requests share their first nine bytes, so the tenth, 'a' or 'o', decides between them.
    if (kActivate.startsWith(m_header))
        return m_header.size() == kActivate.size() ? Status::Activate : Status::Incomplete;
    if (m_header.size() <= kOpen.size())
        return kOpen.startsWith(m_header) ? Status::Incomplete : Status::Refused;
    if (!kOpen.startsWith(m_header.first(kOpen.size()))) return Status::Refused;
    const QByteArrayView digits = QByteArrayView(m_header).sliced(kOpen.size());
    if (byte == '\n') {
        if (digits.size() == 1) return Status::Refused;  // no length at all
        // Never zero, as a first digit of 0 was refused, so m_nameBytes == 0 keeps meaning that
        // the header is unfinished.
        m_nameBytes = digits.chopped(1).toLongLong();
        return Status::Incomplete;
    }
    // Decimal without a leading zero, never past the longest name.
    if (byte < '0' || byte > '9' || digits.startsWith('0')) return Status::Refused;
    // Tested at each digit, so the number cannot grow until it overflows: with a limit of 4095,
    // 409 passes and a following 6 is refused.
    return digits.toLongLong() <= MaxHandedNameBytes ? Status::Incomplete : Status::Refused;
}

}  // namespace vopralis
