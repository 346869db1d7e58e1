// New test, leaving the program and the close request of the window.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "editor/base_layout.h"
#include "editor/form.h"
#include "platform/messages.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

const QString kUnsavedQuestion =
    QStringLiteral("Не сохранены изменеиия в файле!\r\nБудете сохранять?");

}  // namespace

void TTestForm::mnuNewClick() {
    keepRecoveryCopy();
    ClearQuestionTable(m_doc);
    Label1->clear();
    Label2->clear();
    Label6->clear();
    clearEditor();
    RadioGroup1->setItemIndex(-1);
    SpeedButton6->setEnabled(false);
    setSettingTexts(SettingTexts(DefaultSettings(DefaultTestTimeForNewTest)));
}

void TTestForm::requestTermination() {
    // Ends the message loop once the current handler returns, without closing the window
    // through the close request again.
    m_terminating = true;
    QCoreApplication::exit(0);
}

void TTestForm::mnuExitClick() {
    if (m_doc.Modified && ConfirmYesNo(this, kUnsavedQuestion)) return;
    keepRecoveryCopy();
    requestTermination();
}

bool TTestForm::FormCloseQuery() {
    if (m_doc.Modified && ConfirmYesNo(this, kUnsavedQuestion)) return false;
    keepRecoveryCopy();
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
