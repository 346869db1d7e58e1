#include "editor/exchange_controller.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "core/russian_locale.h"
#include "document_import/document_guess.h"
#include "editor/command_table.h"
#include "editor/control_factory.h"
#include "editor/exchange_report_window.h"
#include "editor/form.h"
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
    PictureFiles converter;
    ExchangeReport report;
    QString error;
    if (!ExportTestFile(dialog->fileName(), session.document(), request, converter, report,
                        &error)) {
        ReportError(&m_form, RussianSystemReasons(error));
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
    QString error;
    // Read once: the format is guessed from the same bytes that are imported.
    const std::optional<ImportSource> source = ReadImportSource(fileName, std::nullopt, &error);
    if (!source && IsTeachersDocumentFile(fileName)) {
        emit documentChosen(fileName);
        return;
    }
    if (!source) return failed(error);
    // The report numbers the questions as the test will: after its last one.
    const int firstSlot = session.questionCount() + 1;
    ImportOptions options;
    options.room = MaxQuestions - session.questionCount();
    options.picturesFolder = session.picturesFolder();
    for (int n = 1; n <= session.questionCount(); ++n)
        options.picturesInUse.insert(session.document().table.slot(n).picture);
    PictureFiles converter;
    std::optional<ImportOutcome> outcome = ImportFromSource(*source, converter, options, &error);
    if (outcome && outcome->blocked) {
        QStringList lines = outcome->report.linesForTest(firstSlot, true);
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
        outcome = ImportFromSource(*source, converter, options, &error);
    }
    if (!outcome) return failed(error);
    session.appendQuestions(outcome->questions);
    runReport(&m_form, importCaption(), outcome->report.linesForTest(firstSlot, false));
}

}  // namespace vopralis
