#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace vopralis {

// The previous-instance check: one running editor a user. The first start of a user
// listens on a local socket private to that user; a later start finds it, asks it to come
// to the front and ends.
class InstanceCheck : public QObject {
    Q_OBJECT
public:
    explicit InstanceCheck(QObject* parent = nullptr);
    ~InstanceCheck() override;

    // True when a running instance with this window class name and title was found and
    // asked to come to the front; the caller then ends. False when none runs: this process
    // is now the running instance and emits activationRequested when a later start asks.
    bool ActivatePreviousInstance(const QString& className, const QString& title);

    // The socket's name for a class name and title (letter case ignored).
    static QString ServerName(const QString& className, const QString& title);

signals:
    void activationRequested();

private:
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace vopralis
