#pragma once

// Recovery copies of the test being edited: written before the test is dropped and every two
// minutes while it is modified, on a thread of their own; "Восстановить тест..." in "Сервис"
// (Ctrl+Shift+O) opens one as Open opens a file.

#include <QObject>
#include <QString>

#include "document/edited_document.h"

class QTimer;

namespace vopralis {

class RecoveryWriter;
class TTestForm;

class RecoveryController : public QObject {
    Q_OBJECT
public:
    explicit RecoveryController(TTestForm& form);

    // Writes a copy now when dropping the test would lose anything.
    void keepCopy();

private:
    void restore();
    void keepChangedCopy();

    TTestForm& m_form;
    RecoveryWriter* m_writer = nullptr;
    QTimer* m_timer = nullptr;
    bool m_failureShown = false;
    TestDocument m_lastCopy;  // what the last copy holds, with its title
    QString m_lastCopyTitle;
};

}  // namespace vopralis
