#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace vopralis {

class InstanceCheck;
class TTestForm;

// What later starts ask of the running editor, done in its window: the window comes to the
// front, and a file handed over is opened as "Открыть файл " opens one. The open waits while a
// modal window, a menu or another nested event loop is running, so that no command half done
// (a dialog of "Сохранить как...", a question) finds another test under it when it goes on;
// of files handed over meanwhile, the last one is opened.
class HandedFiles : public QObject {
    Q_OBJECT
public:
    // Kept no longer than the instance check and the window.
    HandedFiles(InstanceCheck& instance, TTestForm& window);

private:
    void open(const QString& fileName);
    void openWhenFree();

    TTestForm& m_window;
    QString m_waiting;
    QTimer m_retry;
};

}  // namespace vopralis
