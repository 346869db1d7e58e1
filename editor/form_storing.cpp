// The question on screen against its stored slot: "Запомнить вопрос" stores it, and a command
// about to write the test asks first when the two differ.

#include <QAction>
#include <QMenu>

#include "editor/form.h"
#include "platform/messages.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"

namespace vopralis {

void TTestForm::createStoringItems() {
    mnuStoreQuestion = mnuService->addAction(QStringLiteral("Запомнить вопрос"), this,
                                             guarded(&TTestForm::mnuStoreQuestionClick));
    mnuStoreQuestion->setObjectName(QStringLiteral("mnuStoreQuestion"));
    // Shown as Ctrl+Enter; the Return key of the main keys does the same.
    mnuStoreQuestion->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)});
}

void TTestForm::mnuStoreQuestionClick() {
    // With no question on screen there is nothing to store.
    if (m_doc.CurrentQuestion < 1 || m_doc.CurrentQuestion > m_doc.QuestionCount) return;
    StoreQuestion();
    m_doc.Modified = true;
}

bool TTestForm::confirmUnstoredQuestion() {
    if (!questionOnScreenDiffers()) return true;
    const QString text = QStringLiteral(
                             "Вопрос %1 изменён на экране, но не запомнен. Запомнить "
                             "его перед сохранением?")
                             .arg(m_doc.CurrentQuestion);
    switch (AskYesNoCancel(this, text)) {
        case MessageAnswer::Yes:
            mnuStoreQuestionClick();
            return true;
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace vopralis
