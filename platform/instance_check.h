#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vopralis {

// The previous-instance check: one running editor a user. The first start of a user
// listens on a local socket private to that user; a later start finds it, asks it to come
// to the front and ends.
//
// The socket lives in the user's runtime folder (XDG_RUNTIME_DIR, else Qt's runtime
// location; both are folders of mode 0700 owned by the user) and is itself readable and
// writable by its owner only. A lock file beside it makes "look for a running instance,
// else listen" one step, so simultaneous starts end with exactly one listener. The
// conversation is one request line from the new start and one reply line from the running
// instance; both sides give up after a few seconds.
class InstanceCheck : public QObject {
    Q_OBJECT
public:
    explicit InstanceCheck(QObject* parent = nullptr);
    ~InstanceCheck() override;

    // True when a running instance with this window class name and title was found and
    // agreed to come to the front; the caller then ends. False when none runs: this process
    // is now the running instance and emits activationRequested when a later start asks.
    // Also false, without listening, when the runtime folder is unusable or a running
    // instance does not answer: the caller then starts normally.
    bool ActivatePreviousInstance(const QString& className, const QString& title);

    // The socket's full path for a class name and title (letter case ignored); empty when
    // the user has no usable runtime folder.
    static QString ServerName(const QString& className, const QString& title);

    // True while this process is the running instance.
    bool isListening() const;

signals:
    void activationRequested();

private:
    bool listen(const QString& serverName);
    void serve(QLocalSocket* client);

    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace vopralis
