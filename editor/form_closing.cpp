// New test, leaving the program and the close request of the window.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "editor/form.h"
#include "editor/question_picture.h"
#include "editor/unstored_work.h"
#include "platform/messages.h"
#include "platform/widgets/radio_group.h"

namespace vopralis {

namespace {

// The question as the program has always asked it, its misspelling included: teachers and
// their handouts know it by these words. Yes means "I want to save": the window stays, so
// that the teacher can save, and nothing is closed.
const QString kUnsavedQuestion =
    QStringLiteral("Не сохранены изменеиия в файле!\r\nБудете сохранять?");

}  // namespace

void TTestForm::mnuNewClick() {
    if (!m_unstored->leaveTest()) return;
    m_session->clearTest();
    Label1->clear();
    Label2->clear();
    Label6->clear();
    clearEditor();
    RadioGroup1->setItemIndex(-1);
    m_picture->states().questionsExist(false);
    setSettingTexts(TextsOfSettings(DefaultSettings(DefaultTestTimeForNewTest)));
}

void TTestForm::requestTermination() {
    // Ends the message loop once the current handler returns, without closing the window
    // through the close request again.
    m_terminating = true;
    QCoreApplication::exit(0);
}

void TTestForm::mnuExitClick() { FormCloseQuery(); }

bool TTestForm::FormCloseQuery() {
    if (!leaveQuestion()) return false;
    if (m_session->isModified() && ConfirmYesNo(this, kUnsavedQuestion)) return false;
    m_session->leave();
    requestTermination();
    return true;
}

void TTestForm::closeEvent(QCloseEvent* event) {
    if (m_terminating || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace vopralis
