/*
 * Writes a test's sheets as an odt or docx file. Options, pictures folder and output path are
 * checked first, then the test is read, and its questions and settings go to WriteTestDocument.
 * Problems met on the way are printed as warnings about the input file.
 */
#include "tool/document_export.h"

#include "document/title_text.h"
#include "print/document_export.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"
#include "tool/sheet_options.h"

namespace vopralis::tool {

bool IsDocumentFormat(const QString& format) { return format == u"odt" || format == u"docx"; }

int RunDocumentExport(ToolContext& ctx, const Arguments& arguments) {
    const std::optional<PrintOptions> chosen =
        SheetOptionsOrReport(ctx, arguments, QStringLiteral("export"));
    if (!chosen) return ExitUsage;
    PrintOptions options = *chosen;
    const std::optional<QString> folder = PicturesFolderOrReport(ctx, arguments);
    if (!folder) return ExitUsage;
    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    std::optional<TestFileContent> test = ReadTestOrReport(input, ctx.err);
    if (!test) return ExitUnreadable;
    const PrintSource source{TestNameFromPath(input), test->settings,
                             QuestionsOfTable(test->table, test->questionCount), *folder};
    // This has to wait for the read test, because the number asked depends on the test's own
    // counts.
    AskAsTheTestDoes(options, arguments, test->settings.AskCount, test->questionCount);
    // Any value but odt becomes docx here, so the format must have passed IsDocumentFormat
    // earlier.
    const DocumentFormat format =
        arguments.value(kFormatOption) == u"odt" ? DocumentFormat::Odt : DocumentFormat::Docx;
    QStringList problems;
    QString error;
    const bool written = WriteTestDocument(output, format, source, options, &problems, &error);
    for (const QString& problem : problems)
        ctx.err << input << ": предупреждение: " << problem << '\n';
    const int code = WriteOutcome(ctx, output, written, error);
    // A document written with problems returns 1 instead of 0; a failed write already has its code
    // from WriteOutcome.
    return written && !problems.isEmpty() ? WorseExit(code, ExitFindings) : code;
}

}  // namespace vopralis::tool
