#include "editor/print_controller.h"

#include <QAction>
#include <QMenu>

#include "editor/command_table.h"
#include "editor/form.h"
#include "editor/print_dialog_library.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "print/print_options.h"

namespace vopralis {

PrintController::PrintController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("PrintController"));
    QAction* print = MakeCommand(&form,
                                 {"mnuPrintTest",
                                  QStringLiteral("Печать теста..."),
                                  {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                  true,
                                  true},
                                 [this] { this->print(); });
    form.serviceMenu()->addAction(print);
}

void PrintController::print() {
    const std::optional<TestSettings> settings = m_form.settingsForWriting();
    if (!settings) return;
    // As a save does: the question changed on screen is stored, or not, as the teacher says.
    if (!m_form.confirmUnstoredQuestion()) return;
    const EditSession& session = m_form.session();
    // Like a save, the questions as stored: what the boxes hold now is stored on leaving them.
    PrintSource source{session.title(), *settings,
                       QuestionsOfTable(session.document().table, session.questionCount()),
                       session.picturesFolder()};
    QString error;
    const RunPrintDialog runPrintDialog = LoadPrintDialog(&error);
    if (!runPrintDialog) {
        ReportError(&m_form, QStringLiteral("Не удалось загрузить модуль печати: %1").arg(error));
        return;
    }
    runPrintDialog(source, session.testsFolder(), &m_form, Modal());
}

}  // namespace vopralis
