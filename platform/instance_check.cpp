#include "platform/instance_check.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace vopralis {

namespace {

// One fixed line each way: anything else is not from our program and is dropped unread.
constexpr char kRequest[] = "vopralis activate 1\n";
constexpr char kReply[] = "ok\n";
constexpr qsizetype kMaxRequest = sizeof(kRequest) - 1;

// Generous, since the running instance may still be creating its window when asked; the
// point is only that neither side can wait for ever.
constexpr int kConnectTimeoutMs = 2000;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kServeTimeoutMs = 3000;
constexpr int kLockTimeoutMs = 5000;

enum class Answer { Activated, NoServer, NoAnswer };

// The socket's mode already keeps other users out; this also holds where the mode is not
// enforced, and costs one call.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred cred{};
    socklen_t length = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == geteuid();
}

void drop(QLocalSocket* client) {
    client->abort();
    client->deleteLater();
}

Answer ask(const QString& serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        const auto error = socket.error();
        // Refused: a socket file left behind by an instance that ended without removing it.
        if (error == QLocalSocket::ServerNotFoundError ||
            error == QLocalSocket::ConnectionRefusedError)
            return Answer::NoServer;
        return Answer::NoAnswer;
    }
    socket.write(kRequest, kMaxRequest);
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() <= qsizetype(sizeof(kReply))) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(kReplyTimeoutMs)) break;
        reply += socket.read(sizeof(kReply));
    }
    socket.abort();
    return reply == kReply ? Answer::Activated : Answer::NoAnswer;
}

}  // namespace

InstanceCheck::InstanceCheck(QObject* parent) : QObject(parent) {}

InstanceCheck::~InstanceCheck() {
    if (m_server) m_server->close();
}

bool InstanceCheck::isListening() const { return m_server && m_server->isListening(); }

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

bool InstanceCheck::ActivatePreviousInstance(const QString& className, const QString& title) {
    const QString serverName = ServerName(className, title);
    if (serverName.isEmpty()) {
        qWarning("No private runtime folder: the check for a running editor is skipped");
        return false;
    }
    // QLockFile takes over a lock whose owner died, so a crash here blocks nobody.
    QLockFile lock(serverName + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) {
        qWarning("The check for a running editor could not take its lock");
        return ask(serverName) == Answer::Activated;
    }
    switch (ask(serverName)) {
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
    // Only reached under the lock after a connect failed, so nobody is serving here and
    // whatever file is left at the name is stale.
    QLocalServer::removeServer(serverName);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName)) {
        qWarning("The editor cannot listen for later starts: %s",
                 qPrintable(server->errorString()));
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) serve(client);
    });
    m_server = std::move(server);
    return true;
}

void InstanceCheck::serve(QLocalSocket* client) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    if (!peerIsThisUser(*client)) {
        drop(client);
        return;
    }
    QTimer::singleShot(kServeTimeoutMs, client, [client] { drop(client); });
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (!client->canReadLine()) {
            if (client->bytesAvailable() > kMaxRequest) drop(client);
            return;
        }
        const QByteArray line = client->readLine(kMaxRequest + 1);
        disconnect(client, &QLocalSocket::readyRead, this, nullptr);
        if (line != kRequest) {
            drop(client);
            return;
        }
        client->write(kReply, sizeof(kReply) - 1);
        client->disconnectFromServer();
        emit activationRequested();
    });
}

}  // namespace vopralis
