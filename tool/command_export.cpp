// export: a test's questions as Moodle XML, GIFT or Aiken, after the checker; or its sheets as
// a document for a word processor (odt, docx: tool/document_export.h).

#include "document/title_text.h"
#include "exchange/exchange_files.h"
#include "exchange/export_checks.h"
#include "pictures/picture_files.h"
#include "pictures/picture_probe.h"
#include "tool/command.h"
#include "tool/document_export.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"
#include "tool/sheet_options.h"

namespace vopralis::tool {

namespace {

int runExport(ToolContext& ctx, const Arguments& arguments) {
    if (IsDocumentFormat(arguments.value(kFormatOption))) return RunDocumentExport(ctx, arguments);
    if (const QString option = FirstSheetOption(arguments); !option.isEmpty())
        return SheetUsage(ctx, QStringLiteral("export"),
                          QStringLiteral("%1 — только для --format odt и docx").arg(option));
    const std::optional<ExchangeCall> call = ExchangeCallOrReport(ctx, arguments);
    if (!call) return ExitUsage;
    const QString& input = call->input;
    const QString& output = call->output;
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    const std::optional<TestDocument> doc = OpenTestOrReport(ctx, input);
    if (!doc) return ExitUnreadable;

    // A question the checker finds wrong is left out, with its errors as the reason.
    ExportRequest request = CheckedExportRequest(*doc, *call->format, call->picturesFolder,
                                                 PictureFolderProbe(call->picturesFolder));
    // The title a test has in the editor: its file's name.
    request.title = TestNameFromPath(input);
    PictureFiles converter;
    ExchangeReport report;
    QString error;
    if (!ExportTestFile(output, *doc, request, converter, report, &error))
        return WriteOutcome(ctx, output, false, error);
    PrintReport(ctx, output, report.lines(true));
    return report.leftOut.isEmpty() ? ExitOk : ExitFindings;
}

}  // namespace

Command ExportCommand() {
    return {
        QStringLiteral("export"),
        QStringLiteral("--format moodle|gift|aiken|odt|docx [--pictures ПАПКА] ВХОД ВЫХОД"),
        QStringLiteral("Выгрузить вопросы теста для системы обучения (Moodle XML, GIFT, Aiken) "
                       "или листы в документ (ODT, DOCX)"),
        QStringLiteral(
            "Сначала тест проверяется, как командой check: вопрос с ошибкой не выгружается.\n"
            "Не выгружаются и вопросы, которые система обучения не примет: без текста, меньше\n"
            "двух непустых ответов, без правильного ответа.\n"
            "Moodle XML несёт все пять ответов на их местах и рисунки (JPEG как есть, остальные\n"
            "в PNG); GIFT и Aiken пишут только ответы с текстом и рисунков не несут, а отчёт\n"
            "называет вопросы с рисунками. Отчёт печатается строками «ВЫХОД: ...».\n"
            "Код 1, когда какой-то вопрос не выгружен.\n"
            "С --format odt или docx пишется документ для текстового редактора: листы\n"
            "учеников, как при печати (название, вариант, строка для фамилии, вопросы с\n"
            "рисунками внутри и ответами с текстом), с --key — и ключ после них, с\n"
            "--key-only — только ключ. --variants, --seed и --all-questions — как у print.\n"
            "Рисунок, который не загружается, не выгружается, а код будет 1."),
        QList<OptionSpec>{
            {kFormatOption, QStringLiteral("ФОРМАТ"),
             QStringLiteral("moodle (Moodle XML), gift (GIFT), aiken (Aiken), odt (OpenDocument) "
                            "или docx (Word); обязателен")},
            PicturesOptionSpec(QStringLiteral("где лежат рисунки теста (обычно папка Picture)"))} +
            SheetCommandOptions(false),
        2,
        2,
        runExport,
        true,  // metafiles are drawn, their texts with fonts
    };
}

}  // namespace vopralis::tool
