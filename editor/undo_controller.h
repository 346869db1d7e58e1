#pragma once

// Undo and redo of the commands that change the stored test: "Отменить: ..." (Alt+Backspace)
// and "Вернуть: ..." (Alt+Shift+Backspace) at the top of "Сервис". The text boxes keep their
// own keys (Ctrl+Z) for undoing their typing. Each step the session announces keeps
// the state before and after it; states share their texts, so a step costs the question
// table's slots, not its texts. Changes on screen not stored when "Отменить" is chosen join
// the newest step, so that "Вернуть" brings them back; when "Вернуть" is chosen they are a
// step of their own. The last kUndoLimit steps are kept; a new test, an opened or a restored
// one starts with none.

#include <QObject>

#include "session/edit_session.h"

class QAction;
class QUndoStack;

namespace vopralis {

class TTestForm;

class UndoController : public QObject {
    Q_OBJECT
public:
    static constexpr int kUndoLimit = 500;

    explicit UndoController(TTestForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(const QString& what, const SessionState& before);
    void undo();
    void redo();
    void showTexts();

    TTestForm& m_form;
    QUndoStack* m_stack = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    bool m_restoring = false;
};

}  // namespace vopralis
