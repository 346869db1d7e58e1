#include "pictures/picture_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <mutex>
#include <vector>

#include "core/program_folder.h"
#include "pictures/picture_request.h"

extern char** environ;

namespace vopralis {

namespace {

constexpr char kHelperName[] = "vopralis-picture";

// A window, a picture read ahead and an import may each hold one at the same time.
constexpr std::size_t kMostIdleHelpers = 3;

// The idle helpers, ended with the program: without its end of the socket a helper leaves on
// its own; the kill is for one that is still busy.
class IdleHelpers {
public:
    ~IdleHelpers() {
        const std::lock_guard lock(m_mutex);
        m_idle.clear();
    }
    std::unique_ptr<PictureServer> take() {
        const std::lock_guard lock(m_mutex);
        if (m_idle.empty()) return nullptr;
        std::unique_ptr<PictureServer> server = std::move(m_idle.back());
        m_idle.pop_back();
        return server;
    }
    void put(std::unique_ptr<PictureServer> server) {
        const std::lock_guard lock(m_mutex);
        if (m_idle.size() < kMostIdleHelpers) m_idle.push_back(std::move(server));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<PictureServer>> m_idle;
};

IdleHelpers& idleHelpers() {
    static IdleHelpers helpers;
    return helpers;
}

}  // namespace

QString PictureHelperPath() { return ProgramFolderFile(QLatin1String(kHelperName)); }

PictureServer::~PictureServer() {
    close(m_socket);
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::unique_ptr<PictureServer> PictureServer::take() {
    while (std::unique_ptr<PictureServer> idle = idleHelpers().take())
        if (idle->looksIdle()) return idle;
    return start();
}

void PictureServer::giveBack(std::unique_ptr<PictureServer> server) {
    idleHelpers().put(std::move(server));
}

std::unique_ptr<PictureServer> PictureServer::start() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return nullptr;
    const QByteArray helper = QFile::encodeName(PictureHelperPath());
    char* argv[] = {const_cast<char*>(kHelperName), const_cast<char*>("--serve"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, helper.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return nullptr;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<PictureServer>(new PictureServer(pid, fds[0]));
}

bool PictureServer::looksIdle() const {
    // An idle helper says nothing; one that has ended shows the end of its socket.
    pollfd socket{m_socket, POLLIN, 0};
    return poll(&socket, 1, 0) == 0;
}

bool PictureServer::ask(int fileFd, PictureFormat format, int maxSide, int timeoutMs) {
    return SendPictureRequest(m_socket, {kPictureRequestMagic, quint32(format), maxSide, timeoutMs},
                              fileFd);
}

bool PictureServer::reapRanOutOfTime() {
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended != m_pid) return false;
    // Reaped: the destructor's kill must not reach a process that took its number since.
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU;
}

}  // namespace vopralis
