/*
 * Adds the menu command that brings questions from a document into the open test. import settles
 * the question on screen and asks for a file; importFile reads it and shows a preview converted
 * without pictures. Once the teacher accepts, the chosen questions are converted again in a long
 * job, this time with their pictures. The session gets the questions after that job has ended, so
 * leaving at an earlier step adds none.
 */
#include "editor/document_import_controller.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "document_import/document_import.h"
#include "editor/command_table.h"
#include "editor/control_factory.h"
#include "editor/document_import_window.h"
#include "editor/document_reading.h"
#include "editor/exchange_report_window.h"
#include "editor/form.h"
#include "editor/long_job.h"
#include "pictures/picture_files.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/modal.h"

namespace vopralis {

DocumentImportController::DocumentImportController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("DocumentImportController"));
    QMenu* menu = form.serviceMenu();
    QAction* action =
        MakeCommand(&form, {"mnuImportDocument", QStringLiteral("Импорт из документа...")},
                    [this] { import(); });
    // Beside the other import, in the exchange's group.
    const QList<QAction*> actions = menu->actions();
    // Starts past the end: if "mnuImport" is not in the menu, value() below gives nullptr and
    // insertAction appends. With it at index 2, next is 3 and the new item goes before the old
    // item 3.
    qsizetype next = actions.size();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName() == u"mnuImport") next = i + 1;
    menu->insertAction(actions.value(next, nullptr), action);
    m_dialog = MakeFileDialog(this, "ImportDocumentDialog", FileDialogKind::Open,
                              QStringLiteral("Документы|*.docx;*.odt;*.txt;*.doc;*.rtf|Документы "
                                             "Word|*.docx;*.doc|Документы OpenDocument|*.odt|"
                                             "Текст|*.txt|Документы RTF|*.rtf"),
                              QString());
}

void DocumentImportController::import() {
    if (m_form.refuseFullTest()) return;
    // The imported questions are shown next: the question on screen is stored, or not.
    if (!m_form.leaveQuestion()) return;
    EditSession& session = m_form.session();
    // A draft that still differs after leaveQuestion was not stored, so the screen goes back to
    // the stored question before the import goes on.
    if (session.draftDiffers()) m_form.revertQuestionOnScreen();
    m_dialog->setInitialDir(session.testsFolder());
    if (!m_dialog->Execute(&m_form)) return;
    importFile(m_dialog->fileName());
}

void DocumentImportController::importFile(const QString& fileName) {
    EditSession& session = m_form.session();
    QString error;
    const std::optional<RecognizedDocument> document =
        ReadDocumentWithoutWaiting(&m_form, fileName, &error);
    // No document and no error text means that the reading was cancelled, which needs no message.
    if (!document && error.isEmpty()) return;  // cancelled
    // A document that was read but holds no questions is reported in the same way as one that
    // could not be read.
    if (document && document->questions.isEmpty())
        error = QStringLiteral("в нём не найдено ни одного вопроса");
    if (!document || document->questions.isEmpty()) {
        ReportError(&m_form, QStringLiteral("Не удалось загрузить вопросы из файла «%1»: %2")
                                 .arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    // The preview writes no picture: it has no pictures folder.
    PictureFiles converter;
    // std::nullopt stands where the job below passes the chosen questions: nothing has been chosen
    // yet.
    const ImportOutcome preview = ConvertRecognized(*document, std::nullopt, converter, {});
    DocumentImportWindow window(&m_form, fileName, *document, preview);
    if (Modal().runDialog(window) != QDialog::Accepted) return;

    ImportOptions options;
    // How many more questions the test can take: with a limit of 100 and 97 questions in the test,
    // 3.
    options.room = MaxQuestions - session.questionCount();
    options.picturesFolder = session.picturesFolder();
    options.replaceUnholdable = true;  // the window has said so
    // The pictures are written off the window's thread; the test takes the questions at the end.
    const QSet<int> chosen = window.chosen();
    ImportOutcome outcome;
    // The job fills outcome and reads document by reference, so its work must be over when
    // RunLongJob returns; chosen and options are copied into it.
    const bool ended = RunLongJob(&m_form, QStringLiteral("Импорт из документа"),
                                  QStringLiteral("Загружаются вопросы из файла «%1».")
                                      .arg(QDir::toNativeSeparators(fileName)),
                                  [&, chosen, options](JobProgress& progress) {
                                      PictureFiles files;
                                      // Gives the picture writer the job's cancel flag, so that a
                                      // cancel can also stop it between or during pictures.
                                      files.stopWhen(progress.cancelFlag());
                                      CountedPictures pictures(files, progress);
                                      outcome =
                                          ConvertRecognized(*document, chosen, pictures, options);
                                  });
    if (!ended) {
        // No question will refer to the pictures already written, so they are deleted again and
        // would otherwise stay in the test's folder.
        for (const QString& picture : outcome.picturesWritten) QFile::remove(picture);
        return;
    }
    // Back in the window's own code after the job; the report is shown once the test has the
    // questions.
    session.appendQuestions(outcome.questions);
    ExchangeReportWindow report(&m_form, QStringLiteral("Импорт из документа"),
                                outcome.report.lines(false));
    Modal().runDialog(report);
}

}  // namespace vopralis
