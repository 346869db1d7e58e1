#include "app/handed_files.h"

#include <QApplication>
#include <QThread>
#include <utility>

#include "editor/form.h"
#include "platform/instance_check.h"

namespace vopralis {

namespace {

constexpr int kRetryMs = 100;

// A dialog, a question box or a menu is open: a command has not finished.
bool windowIsBusy() {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           QThread::currentThread()->loopLevel() > 1;
}

}  // namespace

HandedFiles::HandedFiles(InstanceCheck& instance, TTestForm& window) : m_window(window) {
    connect(&instance, &InstanceCheck::activationRequested, &window, &TTestForm::bringToFront);
    connect(&instance, &InstanceCheck::openRequested, this, &HandedFiles::open);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &HandedFiles::openWhenFree);
}

void HandedFiles::open(const QString& fileName) {
    m_window.bringToFront();
    m_waiting = fileName;
    // Never inside the socket's own notification.
    QTimer::singleShot(0, this, &HandedFiles::openWhenFree);
}

void HandedFiles::openWhenFree() {
    if (m_waiting.isEmpty()) return;
    if (windowIsBusy()) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    // The reader refuses anything but a regular file with its own message, before it reads a
    // byte: a folder, a FIFO (opened without waiting for a writer), a device.
    m_window.openTestFile(std::exchange(m_waiting, {}));
}

}  // namespace vopralis
