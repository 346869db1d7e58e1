// The test check: the item "Проверить тест" of the menu "Сервис" and its window, which
// follows the test while it is open.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "editor/check_window.h"
#include "editor/form.h"
#include "platform/messages.h"
#include "pictures/picture_probe.h"
#include "platform/widgets/plain_text_box.h"

namespace vopralis {

void TTestForm::addCheckItem() {
    mnuCheck = mnuService->addAction(QStringLiteral("Проверить тест"), this,
                                     guarded(&TTestForm::mnuCheckClick));
    mnuCheck->setObjectName(QStringLiteral("mnuCheck"));
    mnuCheck->setShortcut(QKeySequence(Qt::Key_F7));
    mnuCheck->setShortcutContext(Qt::ApplicationShortcut);
}

void TTestForm::mnuCheckClick() {
    if (!checkWindow) {
        checkWindow = new CheckWindow(this);
        // Changes come in bursts (a command, every key typed): one refresh after them.
        auto* refresh = new QTimer(checkWindow);
        refresh->setSingleShot(true);
        refresh->setInterval(0);
        connect(refresh, &QTimer::timeout, checkWindow, [this] {
            if (checkWindow->isVisible()) checkWindow->setFindings(checkFindings());
        });
        const auto later = [refresh] { refresh->start(); };
        connect(this, &TTestForm::commandFinished, refresh, later);
        for (PlainTextBox* box : {StText, StText1, StText2, StText3, StText4, StText5})
            connect(box, &QPlainTextEdit::textChanged, refresh, later);
        for (QLineEdit* field : settingFields())
            connect(field, &QLineEdit::textChanged, refresh, later);
        connect(checkWindow, &CheckWindow::questionChosen, this, [this](int n) {
            RunCommand(this, [this, n] { showQuestionNumber(n); });
            emit commandFinished();
        });
    }
    checkWindow->setFindings(checkFindings());
    checkWindow->show();
    checkWindow->raise();
    checkWindow->activateWindow();
}

bool TTestForm::questionOnScreenDiffers() const {
    const int n = m_doc.CurrentQuestion;
    if (n < 1 || n > m_doc.QuestionCount) return false;
    Question onScreen = m_doc.table.slot(n);
    copyScreenInto(onScreen);
    return onScreen != m_doc.table.slot(n);
}

QList<Finding> TTestForm::checkFindings() const {
    // The settings a save would write now: those of the fields when all five are numbers.
    const TestSettings settings = typedSettings().value_or(m_doc.settings);

    // Kept between checks and asked again for a file that changed, came or went: the window
    // refreshes as the teacher types.
    if (!m_checkPictures)
        m_checkPictures = std::make_shared<KeptPictureFolderProbe>(PicturesFolder(m_doc.ExeDir));
    const PictureProbe& pictures = *m_checkPictures;
    QList<Finding> findings = CheckTest(settings, m_doc.table, m_doc.QuestionCount, pictures);
    if (questionOnScreenDiffers()) {
        // Among the question's own findings, after its errors.
        const int n = m_doc.CurrentQuestion;
        const auto at = std::find_if(findings.begin(), findings.end(), [n](const Finding& f) {
            return f.question > n || (f.question == n && f.severity == Severity::Warning);
        });
        findings.insert(at,
                        {n, Severity::Warning, QStringLiteral("изменения на экране не запомнены")});
    }
    return findings;
}

void TTestForm::showQuestionNumber(int n) {
    // The question already shown stays as it is, edits on screen included.
    if (n < 1 || n > m_doc.QuestionCount || n == m_doc.CurrentQuestion) return;
    const ShowVariant variant =
        n < m_doc.CurrentQuestion ? ShowVariant::Previous : ShowVariant::Next;
    m_doc.CurrentQuestion = n;
    setCurrentLabel();
    ShowQuestion(variant);
}

}  // namespace vopralis
