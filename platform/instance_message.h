#pragma once

// What a later start says to the running editor over the instance socket. Two requests, both
// of version 1, and one reply:
//
//   "vopralis activate 1\n"                  come to the front
//   "vopralis open 1 LENGTH\n" NAME          come to the front and open the file NAME
//   "ok\n"                                   the reply to either, once the request is whole
//
// LENGTH is the byte count of NAME in decimal (no leading zero), 1 to MaxHandedNameBytes.
// NAME is the file's absolute name in the file system's encoding, without a terminating NUL;
// it begins with '/' and holds no NUL. Anything else, and any byte past the request's end,
// is not from our program: the running editor drops the connection without a reply.

#include <QByteArray>
#include <QString>
#include <climits>
#include <optional>

namespace vopralis {

// The longest file name handed over: what the system can open (PATH_MAX less its NUL).
inline constexpr qsizetype MaxHandedNameBytes = PATH_MAX - 1;

QByteArray ActivateRequest();
// The request to open a file; nothing when the name is not absolute, holds a NUL or is longer
// than MaxHandedNameBytes in the file system's encoding.
std::optional<QByteArray> OpenRequest(const QString& absoluteName);
QByteArray RequestReply();

// Reads one request as its bytes arrive, refusing it at the first byte that cannot belong to
// a request.
class InstanceRequestReader {
public:
    enum class Status { Incomplete, Activate, Open, Refused };

    // Takes the next bytes of the conversation. Past the end of a whole request every byte
    // refuses it.
    Status add(QByteArrayView bytes);
    Status status() const { return m_status; }
    // The most bytes the request can still take: a read of one more shows a request that
    // is too long.
    qsizetype wanted() const;
    // After Open: the file's absolute name.
    QString fileName() const;

private:
    Status addByte(char byte);
    Status headerByte(char byte);

    Status m_status = Status::Incomplete;
    QByteArray m_header;        // up to its line end
    qsizetype m_nameBytes = 0;  // LENGTH, once the header is whole
    QByteArray m_name;
};

}  // namespace vopralis
