#pragma once

// Recovery copies of the test being edited: written before the test is dropped and every two
// minutes while it is modified, on a thread of their own; "Восстановить тест..." in "Сервис"
// (Ctrl+Shift+O) opens one as Open opens a file. The run is marked in the copies' folder
// until the controller goes with the window at the program's clean end; at start, once the
// window has been painted, the newest copy of a run that ended otherwise is offered once.

#include <QObject>
#include <QString>
#include <memory>

#include "document/edited_document.h"
#include "document/recovery_runs.h"

class QTimer;

namespace vopralis {

class RecoveryWriter;
class TTestForm;

class RecoveryController : public QObject {
    Q_OBJECT
public:
    explicit RecoveryController(TTestForm& form);
    // The run's clean end: the copies handed over are written, then its marker goes.
    ~RecoveryController() override;

    // Writes a copy now when dropping the test would lose anything.
    void keepCopy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();
    void openCopy(const RecoveryCopy& copy);
    void keepChangedCopy();
    void markRun();
    void offerLeftCopy();

    TTestForm& m_form;
    RecoveryRun m_run;
    std::unique_ptr<RunMarker> m_marker;
    RecoveryWriter* m_writer = nullptr;
    QTimer* m_timer = nullptr;
    bool m_failureShown = false;
    TestDocument m_lastCopy;  // what the last copy holds, with its title
    QString m_lastCopyTitle;
};

}  // namespace vopralis
