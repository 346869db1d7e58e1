#pragma once

#include <sys/types.h>

#include <QString>
#include <memory>

#include "pictures/picture_format.h"

namespace vopralis {

// One picture helper (vopralis-picture --serve) that decodes picture after picture: the
// program sends it an open file and gets back one picture message a file, over a socket of
// their own. Starting a process costs more than decoding most pictures, so a helper is kept
// for the next picture while it behaves; one that crashed, ran out of time or answered
// nonsense is killed and the next picture gets a new one. The helpers are ended with the
// program.
class PictureServer {
public:
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    // An idle helper of the program's, or a new one; nothing when none can be started.
    static std::unique_ptr<PictureServer> take();
    // A helper that answered its last picture whole goes back for the next picture.
    static void giveBack(std::unique_ptr<PictureServer> server);

    // Asks for the picture of `fileFd` (a regular file, read from its start) in `format`,
    // with its longer side at most maxSide (0: none) and `timeoutMs` of processor time.
    bool ask(int fileFd, PictureFormat format, int maxSide, int timeoutMs);
    // The socket the answer comes on; it never blocks.
    int socketFd() const { return m_socket; }
    // After the end of the answer: the helper's end, waited for; true when it ran out of its
    // processor time.
    bool reapRanOutOfTime();

private:
    PictureServer(pid_t pid, int socket) : m_pid(pid), m_socket(socket) {}
    static std::unique_ptr<PictureServer> start();
    bool looksIdle() const;

    pid_t m_pid;
    int m_socket;
};

// The helper program: beside the running program, or in the package's library folder.
QString PictureHelperPath();

}  // namespace vopralis
