// "Печать теста..." in the menu "Сервис": the test as stored, with the settings typed in the
// fields, in a print preview with the options of key and variants.

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "editor/form.h"
#include "editor/print_dialog_library.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "print/print_options.h"

namespace vopralis {

void TTestForm::addPrintItem() {
    mnuPrintTest = mnuService->addAction(QStringLiteral("Печать теста..."), this,
                                         guarded(&TTestForm::mnuPrintTestClick));
    mnuPrintTest->setObjectName(QStringLiteral("mnuPrintTest"));
    mnuPrintTest->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuPrintTest->setShortcutContext(Qt::ApplicationShortcut);
}

void TTestForm::mnuPrintTestClick() {
    const std::optional<TestSettings> settings = settingsFromFields();
    if (!settings) return;
    // Like a save, the questions as stored: what the boxes hold now is stored on leaving them.
    PrintSource source{Label6->text(), *settings,
                       QuestionsOfTable(m_doc.table, m_doc.QuestionCount),
                       PicturesFolder(m_doc.ExeDir)};
    QString error;
    const RunPrintDialog runPrintDialog = LoadPrintDialog(&error);
    if (!runPrintDialog) {
        ReportError(this, QStringLiteral("Не удалось загрузить модуль печати: %1").arg(error));
        return;
    }
    runPrintDialog(source, TestsFolder(m_doc.ExeDir), this, Modal());
}

}  // namespace vopralis
