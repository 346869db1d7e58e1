// The exchange with learning systems in the menu "Сервис": the test's questions exported to
// Moodle XML, GIFT and Aiken, and questions imported from such files after the last one.

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include "document/checker.h"
#include "editor/exchange_report_window.h"
#include "editor/form.h"
#include "exchange/exchange_files.h"
#include "exchange/export_checks.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "pictures/picture_files.h"
#include "pictures/picture_probe.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

struct ExportFormatInfo {
    ExchangeFormat format;
    const char16_t* item;
    const char16_t* caption;
    const char16_t* filter;
    const char16_t* extension;
    const char16_t* replacement;  // ends the question before a test is replaced
};

const ExportFormatInfo kExportFormats[] = {
    {ExchangeFormat::Moodle, u"Экспорт в Moodle XML...", u"Экспорт в Moodle XML",
     u"Файлы Moodle XML|*.xml", u"xml", u"файлом Moodle XML"},
    {ExchangeFormat::Gift, u"Экспорт в GIFT...", u"Экспорт в GIFT", u"Файлы GIFT|*.txt", u"txt",
     u"файлом GIFT"},
    {ExchangeFormat::Aiken, u"Экспорт в Aiken...", u"Экспорт в Aiken", u"Файлы Aiken|*.txt", u"txt",
     u"файлом Aiken"},
};

const ExportFormatInfo& exportInfo(ExchangeFormat format) {
    for (const ExportFormatInfo& info : kExportFormats)
        if (info.format == format) return info;
    return kExportFormats[0];
}

QString importCaption() { return QStringLiteral("Импорт вопросов"); }

// Runs the report window; true when the teacher took its accept button.
bool runReport(QWidget* owner, const QString& caption, const QStringList& lines,
               const QString& acceptText = {}) {
    ExchangeReportWindow window(owner, caption, lines, acceptText);
    return Modal().runDialog(window) == QDialog::Accepted;
}

}  // namespace

void TTestForm::addExchangeItems() {
    using Handler = void (TTestForm::*)();
    const Handler handlers[] = {&TTestForm::mnuExportMoodleClick, &TTestForm::mnuExportGiftClick,
                                &TTestForm::mnuExportAikenClick};
    QAction** items[] = {&mnuExportMoodle, &mnuExportGift, &mnuExportAiken};
    // The exchange is a group of its own in the menu (the menu hides a separator at its end).
    mnuService->addSeparator();
    const char* names[] = {"mnuExportMoodle", "mnuExportGift", "mnuExportAiken"};
    for (int i = 0; i < 3; ++i) {
        const ExportFormatInfo& info = kExportFormats[i];
        *items[i] =
            mnuService->addAction(QString::fromUtf16(info.item), this, guarded(handlers[i]));
        (*items[i])->setObjectName(QLatin1String(names[i]));
        auto* dialog = new FileDialog(FileDialogKind::Save, this);
        dialog->setObjectName(QLatin1String(names[i]).mid(3) + QStringLiteral("Dialog"));
        dialog->setFilter(QString::fromUtf16(info.filter));
        dialog->setDefaultExt(QString::fromUtf16(info.extension));
        ExportDialogs[i] = dialog;
    }
    mnuImport = mnuService->addAction(QStringLiteral("Импорт вопросов..."), this,
                                      guarded(&TTestForm::mnuImportClick));
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    mnuService->addSeparator();
    ImportDialog = new FileDialog(FileDialogKind::Open, this);
    ImportDialog->setObjectName(QStringLiteral("ImportDialog"));
    ImportDialog->setFilter(
        QStringLiteral("Файлы систем обучения|*.xml;*.txt|Файлы Moodle XML|*.xml|"
                       "Файлы GIFT и Aiken|*.txt"));
}

void TTestForm::mnuExportMoodleClick() { exportTo(ExchangeFormat::Moodle); }
void TTestForm::mnuExportGiftClick() { exportTo(ExchangeFormat::Gift); }
void TTestForm::mnuExportAikenClick() { exportTo(ExchangeFormat::Aiken); }

void TTestForm::exportTo(ExchangeFormat format) {
    const ExportFormatInfo& info = exportInfo(format);
    const QString caption = QString::fromUtf16(info.caption);
    // As a save does: the question changed on screen is stored, or not, as the teacher says.
    if (!confirmUnstoredQuestion()) return;
    const QString pictures = PicturesFolder(m_doc.ExeDir);
    // The questions as stored, as a save takes them, checked first.
    ExportRequest request;
    request.format = format;
    request.picturesFolder = pictures;
    request.excluded = ExcludedByChecker(CheckTest(m_doc, PictureFolderProbe(pictures)));
    if (!request.excluded.isEmpty()) {
        QStringList lines{QStringLiteral("Проверка нашла ошибки. Эти вопросы не будут выгружены:")};
        for (auto it = request.excluded.cbegin(); it != request.excluded.cend(); ++it)
            lines << QStringLiteral("  Вопрос %1: %2").arg(it.key()).arg(it.value());
        if (!runReport(this, caption, lines, QStringLiteral("Выгрузить остальные"))) return;
    }
    FileDialog* dialog = ExportDialogs[int(&info - kExportFormats)];
    dialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    dialog->setFileName(Label6->text());
    if (!dialog->Execute(this)) return;
    // GIFT and Aiken are *.txt and the name proposed is the title: the plain test's own.
    if (!confirmReplacingTest(dialog->fileName(), QString::fromUtf16(info.replacement))) return;
    PictureFiles converter;
    ExchangeReport report;
    QString error;
    if (!ExportTestFile(dialog->fileName(), m_doc, request, converter, report, &error)) {
        ReportError(this, error);
        return;
    }
    runReport(this, caption, report.lines(true));
}

void TTestForm::mnuImportClick() {
    if (refuseFullTest()) return;
    ImportDialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    if (!ImportDialog->Execute(this)) return;
    const QString fileName = ImportDialog->fileName();
    auto failed = [&](const QString& error) {
        ReportError(this, QStringLiteral("Не удалось загрузить вопросы из файла «%1»: %2")
                              .arg(QDir::toNativeSeparators(fileName), error));
    };
    QString error;
    // Read once: the format is guessed from the same bytes that are imported.
    const std::optional<QByteArray> bytes = ReadExchangeFile(fileName, &error);
    if (!bytes) return failed(error);
    const ExchangeFormat format = GuessExchangeFormat(*bytes);
    ImportOptions options;
    options.room = MaxQuestions - m_doc.QuestionCount;
    options.picturesFolder = PicturesFolder(m_doc.ExeDir);
    PictureFiles converter;
    std::optional<ImportOutcome> outcome =
        ImportQuestions(*bytes, format, converter, options, &error);
    if (outcome && outcome->blocked) {
        QStringList lines = outcome->report.lines(false);
        lines << QString()
              << QStringLiteral("Заменить эти символы знаком «?» и загрузить вопросы?");
        if (!runReport(this, importCaption(), lines, QStringLiteral("Заменить и загрузить")))
            return;
        options.replaceUnholdable = true;
        outcome = ImportQuestions(*bytes, format, converter, options, &error);
    }
    if (!outcome) return failed(error);
    appendImported(outcome->questions);
    runReport(this, importCaption(), outcome->report.lines(false));
}

void TTestForm::appendImported(const QList<Question>& questions) {
    if (questions.isEmpty()) return;
    // As a new question does, the question on screen is stored before others are shown.
    StoreQuestion();
    const int first = m_doc.QuestionCount + 1;
    for (const Question& q : questions) {
        if (!AppendQuestion(m_doc)) break;
        m_doc.table.setSlot(m_doc.QuestionCount, q);
    }
    m_doc.CurrentQuestion = first;
    m_doc.Modified = true;
    setCountLabel();
    setCurrentLabel();
    SpeedButton6->setEnabled(true);
    ShowQuestion(ShowVariant::Open);
}

}  // namespace vopralis
