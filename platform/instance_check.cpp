#include "platform/instance_check.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/instance_message.h"

namespace vopralis {

namespace {

// Generous, since the running instance may still be creating its window when asked; the
// point is only that neither side can wait for ever.
constexpr int kConnectTimeoutMs = 2000;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kServeTimeoutMs = 3000;
constexpr int kLockTimeoutMs = 5000;
constexpr int kRetryMs = 5;

// Conversations kept open at once. Beyond that the oldest is dropped, so that connections
// which say nothing cannot keep a later start from being heard.
constexpr std::size_t kMaxClients = 16;
// Connections taken per wake of the event loop, so that a flood cannot hold the window.
constexpr int kAcceptsPerWake = 64;

enum class Answer { Activated, NoServer, NoAnswer };

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

std::optional<sockaddr_un> socketAddress(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof address.sun_path) return {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return address;
}

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// The socket's folder already keeps other users out; this also holds where the folder's
// mode is not what it should be, and costs one call.
bool peerIsThisUser(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == geteuid();
}

bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int result = ::poll(&p, 1, int(deadline.remainingTime()));
        if (result > 0) return true;
        if (result == 0 || errno != EINTR) return false;
    }
}

bool sendAll(int fd, QByteArrayView bytes, const QDeadlineTimer& deadline) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), std::size_t(bytes.size()), MSG_NOSIGNAL);
        if (n > 0) {
            bytes = bytes.sliced(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline)) continue;
        return false;
    }
    return true;
}

Answer ask(const QString& serverName, const QByteArray& request) {
    const std::optional<sockaddr_un> address = socketAddress(serverName);
    if (!address) return Answer::NoAnswer;
    Fd socket(newSocket());
    if (socket.get() < 0) return Answer::NoAnswer;
    const QDeadlineTimer connectDeadline(kConnectTimeoutMs);
    for (;;) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address),
                      sizeof *address) == 0)
            break;
        // No file, or a file left behind by an instance that ended without removing it.
        if (errno == ENOENT || errno == ECONNREFUSED) return Answer::NoServer;
        // A full backlog: the running instance has not yet taken the connections before us.
        if ((errno != EAGAIN && errno != EINTR) || connectDeadline.hasExpired())
            return Answer::NoAnswer;
        QThread::msleep(kRetryMs);
    }
    if (!peerIsThisUser(socket.get())) return Answer::NoAnswer;
    const QDeadlineTimer replyDeadline(kReplyTimeoutMs);
    if (!sendAll(socket.get(), request, replyDeadline)) return Answer::NoAnswer;
    const QByteArray expected = RequestReply();
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() <= expected.size()) {
        if (!waitFor(socket.get(), POLLIN, replyDeadline)) break;
        char buffer[16];
        const ssize_t n = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
        if (n > 0) reply.append(buffer, n);
    }
    return reply == expected ? Answer::Activated : Answer::NoAnswer;
}

// flock() on the lock file; the kernel drops it with the process, so a lock whose holder
// died blocks nobody and needs no clean-up.
bool takeLock(Fd& lock, const QString& path) {
    lock.reset(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0) return false;
    const QDeadlineTimer deadline(kLockTimeoutMs);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) return false;
        QThread::msleep(kRetryMs);
    }
    return true;
}

quint64 inodeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

struct InstanceCheck::Client {
    Fd fd;
    std::unique_ptr<QSocketNotifier> notifier;
    InstanceRequestReader request;
};

InstanceCheck::InstanceCheck(QObject* parent) : QObject(parent) {}

InstanceCheck::~InstanceCheck() {
    m_clients.clear();
    if (m_listenFd < 0) return;
    m_acceptNotifier.reset();
    // Removed first, so a start from now on finds no socket and takes over; only our own
    // file, not one that a later instance put at the name.
    if (inodeOf(m_serverName) == m_socketInode) ::unlink(QFile::encodeName(m_serverName));
    ::close(m_listenFd);
}

QString InstanceCheck::ServerName(const QString& className, const QString& title) {
    // Checks XDG_RUNTIME_DIR (owner, mode 0700) and falls back to a private folder of
    // its own; empty when neither can be had.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return {};
    // Hashed, so any title makes a short, valid file name.
    const QByteArray key = (className.toCaseFolded() + u'\n' + title.toCaseFolded()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return folder + QStringLiteral("/vopralis-") + QString::fromLatin1(digest.left(16)) +
           QStringLiteral(".socket");
}

bool InstanceCheck::ActivatePreviousInstance(const QString& className, const QString& title,
                                             const QString& fileName) {
    const std::optional<QByteArray> request =
        fileName.isEmpty() ? ActivateRequest() : OpenRequest(fileName);
    if (!request) {
        qWarning("The file's name cannot be handed to a running editor");
        return false;
    }
    const QString serverName = ServerName(className, title);
    if (serverName.isEmpty()) {
        qWarning("No private runtime folder: the check for a running editor is skipped");
        return false;
    }
    Fd lock;
    if (!takeLock(lock, serverName + QStringLiteral(".lock"))) {
        qWarning("The check for a running editor could not take its lock");
        return ask(serverName, *request) == Answer::Activated;
    }
    switch (ask(serverName, *request)) {
        case Answer::Activated:
            return true;
        case Answer::NoAnswer:
            // A live process holds the socket but does not answer: start without taking it.
            qWarning("A running editor did not answer; starting another one");
            return false;
        case Answer::NoServer:
            break;
    }
    listen(serverName);
    return false;
}

bool InstanceCheck::listen(const QString& serverName) {
    const std::optional<sockaddr_un> address = socketAddress(serverName);
    Fd socket(newSocket());
    if (!address || socket.get() < 0) {
        qWarning("The editor cannot listen for later starts: no socket");
        return false;
    }
    // Only reached under the lock after a connect failed, so nobody is serving here and
    // whatever file is left at the name is stale.
    ::unlink(address->sun_path);
    // The socket file is made for its owner only, with no moment in which it is not.
    const mode_t oldMask = ::umask(077);
    const bool bound =
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(socket.get(), SOMAXCONN) != 0) {
        qWarning("The editor cannot listen for later starts: %s", std::strerror(errno));
        return false;
    }
    m_serverName = serverName;
    m_socketInode = inodeOf(serverName);
    m_listenFd = socket.release();
    m_acceptNotifier = std::make_unique<QSocketNotifier>(m_listenFd, QSocketNotifier::Read);
    connect(m_acceptNotifier.get(), &QSocketNotifier::activated, this,
            &InstanceCheck::acceptClients);
    return true;
}

void InstanceCheck::acceptClients() {
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        Fd fd(::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (fd.get() < 0) return;
        if (!peerIsThisUser(fd.get())) continue;
        if (m_clients.size() >= kMaxClients) dropClient(m_clients.front().get());
        auto client = std::make_unique<Client>();
        client->fd.reset(fd.release());
        client->notifier =
            std::make_unique<QSocketNotifier>(client->fd.get(), QSocketNotifier::Read);
        Client* raw = client.get();
        connect(client->notifier.get(), &QSocketNotifier::activated, this,
                [this, raw] { readClient(raw); });
        // Gone by its deadline even when it never says anything.
        QTimer::singleShot(kServeTimeoutMs, client->notifier.get(),
                           [this, raw] { dropClient(raw); });
        m_clients.push_back(std::move(client));
        // A start sends its request with the connection: it is usually here already.
        readClient(raw);
    }
}

void InstanceCheck::readClient(Client* client) {
    // One byte more than the request can take, so that a request too long shows at once.
    char buffer[MaxHandedNameBytes + 1];
    const qsizetype wanted = std::min<qsizetype>(client->request.wanted() + 1, sizeof buffer);
    const ssize_t n = ::recv(client->fd.get(), buffer, std::size_t(wanted), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
        dropClient(client);
        return;
    }
    const InstanceRequestReader::Status status = client->request.add({buffer, n});
    if (status == InstanceRequestReader::Status::Incomplete) return;
    if (status == InstanceRequestReader::Status::Refused) {
        dropClient(client);
        return;
    }
    const QByteArray reply = RequestReply();
    ::send(client->fd.get(), reply.constData(), std::size_t(reply.size()), MSG_NOSIGNAL);
    const QString fileName = client->request.fileName();
    dropClient(client);
    if (status == InstanceRequestReader::Status::Open)
        emit openRequested(fileName);
    else
        emit activationRequested();
}

void InstanceCheck::dropClient(Client* client) {
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [client](const auto& c) { return c.get() == client; });
    if (it == m_clients.end()) return;
    // Deleted later: this may run inside the client's own notifier or timer.
    (*it)->notifier->setEnabled(false);
    (*it)->notifier.release()->deleteLater();
    m_clients.erase(it);
}

}  // namespace vopralis
