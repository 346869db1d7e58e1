#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace vopralis {

// The previous-instance check: one running editor a user. The first start of a user
// listens on a local socket private to that user; a later start finds it, asks it to come
// to the front and ends.
//
// The socket lives in the user's runtime folder (XDG_RUNTIME_DIR, else Qt's runtime
// location; both are folders of mode 0700 owned by the user) and is itself readable and
// writable by its owner only. A lock file beside it, held with flock() (which the kernel
// releases when its holder dies), makes "look for a running instance, else listen" one
// step, so simultaneous starts end with exactly one listener. The conversation is one
// request from the new start, to come to the front or to open a file as well, and one reply
// line from the running instance (instance_message.h); both sides give up after a few
// seconds. Only the user's own processes are heard: the socket's mode keeps others out, and
// the peer's credentials are checked on every connection. Plain AF_UNIX sockets: no network
// library is loaded.
class InstanceCheck : public QObject {
    Q_OBJECT
public:
    explicit InstanceCheck(QObject* parent = nullptr);
    ~InstanceCheck() override;

    // True when a running instance with this window class name and title was found and
    // agreed to come to the front, and to open fileName when one is given (an absolute name
    // that OpenRequest takes); the caller then ends. False when none runs: this process is
    // now the running instance and emits activationRequested or openRequested when a later
    // start asks. Also false, without listening, when the runtime folder is unusable, a
    // running instance does not answer or fileName cannot be handed over: the caller then
    // starts normally.
    bool ActivatePreviousInstance(const QString& className, const QString& title,
                                  const QString& fileName = {});

    // The socket's full path for a class name and title (letter case ignored); empty when
    // the user has no usable runtime folder.
    static QString ServerName(const QString& className, const QString& title);

    // True while this process is the running instance.
    bool isListening() const { return m_listenFd >= 0; }

signals:
    void activationRequested();
    // A later start asks to come to the front and open this file (an absolute name, not yet
    // looked at: whether it is a file to read is the reader's to say).
    void openRequested(const QString& fileName);

private:
    struct Client;
    bool listen(const QString& serverName);
    void acceptClients();
    void readClient(Client* client);
    void dropClient(Client* client);

    QString m_serverName;
    quint64 m_socketInode = 0;
    int m_listenFd = -1;
    std::unique_ptr<QSocketNotifier> m_acceptNotifier;
    std::vector<std::unique_ptr<Client>> m_clients;
};

}  // namespace vopralis
