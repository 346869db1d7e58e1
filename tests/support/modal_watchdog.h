#pragma once

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace vopralis {

// For tests that drive the real dialogs: a modal window that nobody answers within the
// grace period is rejected and reported, so a test fails instead of hanging.
class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(int graceMs = 15000) : m_graceMs(graceMs) {
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        m_timer.start(250);
    }

    QStringList rejected;

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_seen) {
            m_seen = modal;
            m_since.start();
            return;
        }
        if (!modal || m_since.elapsed() < m_graceMs) return;
        QStringList texts;
        for (QLabel* l : modal->findChildren<QLabel*>()) texts << l->text();
        const QString report = QStringLiteral("%1 \"%2\": %3")
                                   .arg(QString::fromLatin1(modal->metaObject()->className()),
                                        modal->windowTitle(), texts.join(QStringLiteral(" | ")));
        qWarning().noquote() << "unanswered modal window rejected:" << report;
        rejected << report;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        m_seen = nullptr;
    }

    int m_graceMs;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

}  // namespace vopralis
