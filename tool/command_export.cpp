// export: a test's questions as Moodle XML, GIFT or Aiken, after the checker.

#include "document/title_text.h"
#include "exchange/exchange_files.h"
#include "exchange/export_checks.h"
#include "pictures/picture_files.h"
#include "pictures/picture_probe.h"
#include "tool/command.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

int runExport(ToolContext& ctx, const Arguments& arguments) {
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
        QStringLiteral("--format moodle|gift|aiken [--pictures ПАПКА] ВХОД ВЫХОД"),
        QStringLiteral("Выгрузить вопросы теста для системы обучения: Moodle XML, GIFT или Aiken"),
        QStringLiteral(
            "Сначала тест проверяется, как командой check: вопрос с ошибкой не выгружается.\n"
            "Не выгружаются и вопросы, которые система обучения не примет: без текста, меньше\n"
            "двух непустых ответов, без правильного ответа.\n"
            "Moodle XML несёт все пять ответов на их местах и рисунки (JPEG как есть, остальные\n"
            "в PNG); GIFT и Aiken пишут только ответы с текстом и рисунков не несут, а отчёт\n"
            "называет вопросы с рисунками. Отчёт печатается строками «ВЫХОД: ...».\n"
            "Код 1, когда какой-то вопрос не выгружен."),
        {FormatOptionSpec(),
         PicturesOptionSpec(QStringLiteral("где лежат рисунки теста (обычно папка Picture)"))},
        2,
        2,
        runExport,
        true,  // metafiles are drawn, their texts with fonts
    };
}

}  // namespace vopralis::tool
