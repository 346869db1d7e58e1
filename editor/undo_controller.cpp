#include "editor/undo_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUndoStack>

#include "editor/command_table.h"
#include "editor/form.h"

namespace vopralis {

namespace {

// One command of the session: done when it is pushed, so the first redo has nothing to do.
class SessionStep : public QUndoCommand {
public:
    SessionStep(EditSession& session, const QString& what, const SessionState& before)
        : QUndoCommand(what), m_session(session), m_before(before), m_after(session.state()) {}

    // The question on screen, changed after the step and not stored, joins what it left.
    void keepAfter(const SessionState& after) { m_after = after; }

    void undo() override { m_session.restoreState(m_before); }
    void redo() override {
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_session.restoreState(m_after);
    }

private:
    EditSession& m_session;
    const SessionState m_before;
    SessionState m_after;
    bool m_pushed = true;
};

QString prefixed(const QString& prefix, const QString& what) {
    return what.isEmpty() ? prefix : prefix + QStringLiteral(": ") + what;
}

}  // namespace

UndoController::UndoController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("UndoController"));
    m_stack = new QUndoStack(this);
    m_stack->setUndoLimit(kUndoLimit);
    // Alt+Backspace and Alt+Shift+Backspace, the older desktop keys of undo and redo: the
    // boxes keep Ctrl+Z for their typing.
    m_undo = MakeCommand(
        &form, {"mnuUndo", QStringLiteral("Отменить"), {QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        [this] { undo(); });
    m_redo = MakeCommand(&form,
                         {"mnuRedo",
                          QStringLiteral("Вернуть"),
                          {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)}},
                         [this] { redo(); });
    // Where the platform's own keys of undo include these (Windows' keys, and Qt's when no
    // desktop names its own), a box would take them for its typing.
    for (QWidget* box : form.findChildren<QPlainTextEdit*>()) box->installEventFilter(this);
    for (QWidget* field : form.findChildren<QLineEdit*>()) field->installEventFilter(this);
    QMenu* menu = form.serviceMenu();
    QAction* first = menu->actions().value(0);
    menu->insertActions(first, {m_undo, m_redo});
    menu->insertSeparator(first);
    // Every move of the stack (push, undo, redo, clear, the oldest step dropped) changes it.
    connect(m_stack, &QUndoStack::indexChanged, this, &UndoController::showTexts);
    showTexts();

    EditSession& session = form.session();
    connect(&session, &EditSession::stepDone, this, &UndoController::record);
    connect(&session, &EditSession::historyReset, m_stack, &QUndoStack::clear);
}

bool UndoController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        // Not accepted: the key goes on to the window's command.
        if (key == m_undo->shortcut() || key == m_redo->shortcut()) return true;
    }
    return QObject::eventFilter(watched, event);
}

void UndoController::record(const QString& what, const SessionState& before) {
    // Nothing is pushed while the stack moves.
    if (m_restoring) return;
    m_stack->push(new SessionStep(m_form.session(), what, before));
}

void UndoController::undo() {
    if (!m_stack->canUndo()) return;
    EditSession& session = m_form.session();
    m_restoring = true;
    // Changes on screen not stored belong to the newest step: it is undone past them, and
    // redone with them, so that they are not lost to the question shown.
    if (session.draftDiffers()) {
        session.storeQuestionOnScreen();
        auto* newest = static_cast<const SessionStep*>(m_stack->command(m_stack->index() - 1));
        const_cast<SessionStep*>(newest)->keepAfter(session.state());
    }
    m_stack->undo();
    m_restoring = false;
}

void UndoController::redo() {
    EditSession& session = m_form.session();
    // Changes on screen not stored are a step of their own, which ends the steps to redo, as
    // typing after an undo does.
    if (session.draftDiffers()) session.storeQuestionOnScreen();
    m_restoring = true;
    m_stack->redo();
    m_restoring = false;
}

void UndoController::showTexts() {
    m_undo->setText(prefixed(QStringLiteral("Отменить"), m_stack->undoText()));
    m_undo->setEnabled(m_stack->canUndo());
    m_redo->setText(prefixed(QStringLiteral("Вернуть"), m_stack->redoText()));
    m_redo->setEnabled(m_stack->canRedo());
}

}  // namespace vopralis
