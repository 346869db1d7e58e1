// Spelling in the question and answer boxes, switched in "Сервис". Without a dictionary the
// editor works as before and says once, beside the menus, that spelling is off.

#include <QAction>
#include <QMenu>

#include "editor/form.h"
#include "spelling/spelling_support.h"
#include "platform/widgets/plain_text_box.h"

namespace vopralis {

void TTestForm::createSpellingItems() {
    mnuSpelling = mnuService->addAction(QStringLiteral("Проверять орфографию"), this,
                                        guarded(&TTestForm::mnuSpellingClick));
    mnuSpelling->setObjectName(QStringLiteral("mnuSpelling"));
    mnuSpelling->setCheckable(true);
    mnuSpelling->setChecked(true);
    mnuSpelling->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
    QList<QPlainTextEdit*> boxes{StText};
    for (int k = 1; k <= AnswersPerQuestion; ++k) boxes << answerBox(k);
    m_spelling = new SpellingSupport(boxes, this);
    m_spelling->setObjectName(QStringLiteral("Spelling"));
    connect(m_spelling, &SpellingSupport::dictionaryMissing, this, [this](const QString& reason) {
        mnuSpelling->setChecked(false);
        mnuSpelling->setEnabled(false);
        showNotice(QStringLiteral("Проверка орфографии выключена: нет словаря"), reason);
    });
    connect(m_spelling, &SpellingSupport::personalListFailed, this,
            [this](const QString& message) { showNotice(message); });
}

void TTestForm::mnuSpellingClick() { m_spelling->setEnabled(mnuSpelling->isChecked()); }

}  // namespace vopralis
