#include "editor/exchange_controller.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/system_reasons.h"
#include "document/save_file.h"
#include "document_import/document_guess.h"
#include "editor/command_table.h"
#include "editor/control_factory.h"
#include "editor/exchange_report_window.h"
#include "editor/form.h"
#include "editor/long_job.h"
#include "exchange/exchange_files.h"
#include "exchange/export_checks.h"
#include "pictures/picture_files.h"
#include "pictures/picture_probe.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/modal.h"

namespace vopralis {

namespace {

struct ExportFormatInfo {
    ExchangeFormat format;
    const char* name;  // of the menu item; its dialog's is the same without "mnu", + "Dialog"
    const char16_t* item;
    const char16_t* caption;
    const char16_t* filter;
    const char16_t* extension;
    const char16_t* replacement;  // ends the question before a test is replaced
};

const ExportFormatInfo kExportFormats[] = {
    {ExchangeFormat::Moodle, "mnuExportMoodle", u"Экспорт в Moodle XML...", u"Экспорт в Moodle XML",
     u"Файлы Moodle XML|*.xml", u"xml", u"файлом Moodle XML"},
    {ExchangeFormat::Gift, "mnuExportGift", u"Экспорт в GIFT...", u"Экспорт в GIFT",
     u"Файлы GIFT|*.txt", u"txt", u"файлом GIFT"},
    {ExchangeFormat::Aiken, "mnuExportAiken", u"Экспорт в Aiken...", u"Экспорт в Aiken",
     u"Файлы Aiken|*.txt", u"txt", u"файлом Aiken"},
};

QString importCaption() { return QStringLiteral("Импорт вопросов"); }

// The export off the window's thread. Written through QSaveFile like ExportTestFile, so
// that "Отмена" leaves the old file as it was; false with *error empty when cancelled.
bool exportWithoutWaiting(QWidget* owner, const QString& caption, const QString& fileName,
                          const TestDocument& doc, const ExportRequest& request,
                          ExchangeReport& report, QString* error) {
    bool saved = false;
    QString why;
    const bool ended = RunLongJob(
        owner, caption,
        QStringLiteral("Выгружаются вопросы в «%1».").arg(QDir::toNativeSeparators(fileName)),
        [&, doc, request](JobProgress& progress) {
            PictureFiles files;
            files.stopWhen(progress.cancelFlag());
            CountedPictures pictures(files, progress);
            saved = SaveFileAtomically(
                fileName,
                [&](QIODevice& device, QString* writeError) {
                    ExchangeReport attempt;
                    if (!ExportTestStream(device, doc, request, pictures, attempt, writeError))
                        return false;
                    if (progress.cancelled()) return false;
                    report = attempt;
                    return true;
                },
                &why);
        });
    if (error) *error = saved || !ended ? QString() : RussianSystemReasons(why);
    return saved;
}

// What the import off the window's thread brings back: no outcome when the source is no file
// of its format (the reason in `error`) or when the teacher cancelled.
struct ImportRun {
    std::optional<ImportSource> source;  // read by the first run, kept for the next
    std::optional<ImportOutcome> outcome;
    QString error;
    bool cancelled = false;
    bool teachersDocument = false;  // no exchange format fits, but a teacher's document does
};

// The source read (once) and its questions made ready for the test off the window's thread;
// a cancelled run takes back the pictures it wrote.
void importWithoutWaiting(QWidget* owner, const QString& fileName, const ImportOptions& options,
                          ImportRun& run) {
    run.outcome.reset();
    run.error.clear();
    const bool ended =
        RunLongJob(owner, importCaption(),
                   QStringLiteral("Загружаются вопросы из файла «%1».")
                       .arg(QDir::toNativeSeparators(fileName)),
                   [&, options](JobProgress& progress) {
                       // Read once: the format is guessed from the same bytes that are imported.
                       if (!run.source) {
                           run.source = ReadImportSource(fileName, std::nullopt, &run.error);
                           run.teachersDocument = !run.source && IsTeachersDocumentFile(fileName);
                       }
                       if (!run.source || progress.cancelled()) return;
                       PictureFiles files;
                       files.stopWhen(progress.cancelFlag());
                       CountedPictures pictures(files, progress);
                       run.outcome = ImportFromSource(*run.source, pictures, options, &run.error);
                   });
    if (ended) return;
    run.cancelled = true;
    if (run.outcome)
        for (const QString& picture : run.outcome->picturesWritten) QFile::remove(picture);
    run.outcome.reset();
}

// Runs the report window; true when the teacher took its accept button.
bool runReport(QWidget* owner, const QString& caption, const QStringList& lines,
               const QString& acceptText = {}) {
    ExchangeReportWindow window(owner, caption, lines, acceptText);
    return Modal().runDialog(window) == QDialog::Accepted;
}

}  // namespace

ExchangeController::ExchangeController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("ExchangeController"));
    QMenu* menu = form.serviceMenu();
    // The exchange is a group of its own in the menu (the menu hides a separator at its end).
    menu->addSeparator();
    for (int i = 0; i < int(std::size(kExportFormats)); ++i) {
        const ExportFormatInfo& info = kExportFormats[i];
        menu->addAction(MakeCommand(&form, {info.name, QString::fromUtf16(info.item)},
                                    [this, i] { exportTo(i); }));
        const QByteArray dialogName = QByteArray(info.name).mid(3) + "Dialog";
        m_exportDialogs[i] =
            MakeFileDialog(this, dialogName.constData(), FileDialogKind::Save,
                           QString::fromUtf16(info.filter), QString::fromUtf16(info.extension));
    }
    menu->addAction(MakeCommand(&form, {"mnuImport", QStringLiteral("Импорт вопросов...")},
                                [this] { import(); }));
    menu->addSeparator();
    m_importDialog = MakeFileDialog(
        this, "ImportDialog", FileDialogKind::Open,
        QStringLiteral("Файлы систем обучения и тесты|*.xml;*.txt;*.gift;*.dat|Файлы Moodle "
                       "XML|*.xml|Файлы GIFT и Aiken|*.txt|Файлы GIFT|*.gift|Тесты|*.txt;*.dat|"
                       "Все файлы|*"),
        QString());
}

void ExchangeController::exportTo(int index) {
    const ExportFormatInfo& info = kExportFormats[index];
    const QString caption = QString::fromUtf16(info.caption);
    // As a save does: the question changed on screen is stored, or not, as the teacher says.
    if (!m_form.confirmUnstoredQuestion()) return;
    const EditSession& session = m_form.session();
    const QString pictures = session.picturesFolder();
    // The questions as stored, as a save takes them, checked first.
    ExportRequest request = CheckedExportRequest(session.document(), info.format, pictures,
                                                 PictureFolderProbe(pictures));
    // The title on screen is the category the questions go into.
    request.title = session.title();
    if (!request.excluded.isEmpty()) {
        QStringList lines{QStringLiteral("Проверка нашла ошибки. Эти вопросы не будут выгружены:")};
        for (auto it = request.excluded.cbegin(); it != request.excluded.cend(); ++it)
            lines << QStringLiteral("  Вопрос %1: %2").arg(it.key()).arg(it.value());
        if (!runReport(&m_form, caption, lines, QStringLiteral("Выгрузить остальные"))) return;
    }
    FileDialog* dialog = m_exportDialogs[index];
    dialog->setInitialDir(session.testsFolder());
    dialog->setFileName(session.title());
    if (!dialog->Execute(&m_form)) return;
    // GIFT and Aiken are *.txt and the name proposed is the title: the plain test's own.
    if (!m_form.confirmReplacingTest(dialog->fileName(), QString::fromUtf16(info.replacement)))
        return;
    ExchangeReport report;
    QString error;
    if (!exportWithoutWaiting(&m_form, caption, dialog->fileName(), session.document(), request,
                              report, &error)) {
        if (!error.isEmpty()) ReportError(&m_form, error);
        return;
    }
    runReport(&m_form, caption, report.lines(true));
}

void ExchangeController::import() {
    if (m_form.refuseFullTest()) return;
    // The imported questions are shown next: the question on screen is stored, or not.
    if (!m_form.leaveQuestion()) return;
    EditSession& session = m_form.session();
    if (session.draftDiffers()) m_form.revertQuestionOnScreen();
    m_importDialog->setInitialDir(session.testsFolder());
    if (!m_importDialog->Execute(&m_form)) return;
    const QString fileName = m_importDialog->fileName();
    auto failed = [&](const QString& error) {
        ReportError(&m_form,
                    QStringLiteral("Не удалось загрузить вопросы из файла «%1»: %2")
                        .arg(QDir::toNativeSeparators(fileName), RussianSystemReasons(error)));
    };
    // What the job needs, copied: the test stays as it is until the questions come.
    // The report numbers the questions as the test will: after its last one.
    const int firstSlot = session.questionCount() + 1;
    ImportOptions options;
    options.room = MaxQuestions - session.questionCount();
    options.picturesFolder = session.picturesFolder();
    for (int n = 1; n <= session.questionCount(); ++n)
        options.picturesInUse.insert(session.document().table.slot(n).picture);
    ImportRun run;
    importWithoutWaiting(&m_form, fileName, options, run);
    if (run.cancelled) return;
    // A teacher's own document goes to its preview, as "Импорт из документа..." shows it.
    if (run.teachersDocument) {
        emit documentChosen(fileName);
        return;
    }
    if (run.outcome && run.outcome->blocked) {
        QStringList lines = run.outcome->report.linesForTest(firstSlot, true);
        lines << QString()
              << QStringLiteral(
                     "Заменить эти символы знаком «?» и загрузить все вопросы "
                     "или загрузить только вопросы без таких знаков?");
        ExchangeReportWindow window(&m_form, importCaption(), lines,
                                    QStringLiteral("Заменить и загрузить"));
        window.addAlternative(QStringLiteral("Загрузить, пропустив вопросы с такими знаками"));
        const int choice = Modal().runDialog(window);
        if (choice == QDialog::Accepted)
            options.replaceUnholdable = true;
        else if (choice == ExchangeReportWindow::AlternativeResult)
            options.skipUnholdable = true;
        else
            return;
        importWithoutWaiting(&m_form, fileName, options, run);
        if (run.cancelled) return;
    }
    const std::optional<ImportOutcome>& outcome = run.outcome;
    const QString& error = run.error;
    if (!outcome) return failed(error);
    session.appendQuestions(outcome->questions);
    runReport(&m_form, importCaption(), outcome->report.linesForTest(firstSlot, false));
}

}  // namespace vopralis
