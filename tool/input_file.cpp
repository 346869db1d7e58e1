/*
 * Reads and guards the files that commands work on, wording each failure as a line that begins
 * with the file's name or the tool's. ReadTestOrReport is the base for reading, and
 * OpenTestOrReport adds the step to an editable document. RefuseOutputOverInput belongs before the
 * writing, WriteOutcome after it.
 */
#include "tool/input_file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/file_identity.h"
#include "core/system_reasons.h"

namespace vopralis::tool {

namespace {

// A field of a header quoted back is bytes of some other file, in a coded file even bytes
// undone by the coding: it says nothing, and may be no text at all. What was expected does.
QString withoutQuotedBytes(const TestFileError& error) {
    // The pattern takes the space before the bracket too, so "текст («абв»)" becomes "текст" with
    // nothing trailing.
    static const QRegularExpression quoted(QStringLiteral(" \\(«[^»]*»\\)"));
    if (error.kind != TestFileError::Kind::Damaged || error.line != 1 ||
        !quoted.match(error.message).hasMatch())
        return error.message;
    QString message = error.message;
    message.remove(quoted);
    return message + QStringLiteral(
                         ": первая строка теста — пять целых чисел через пробел, например "
                         "«10 45 90 75 60»; похоже, это не файл теста");
}

}  // namespace

std::optional<TestFileContent> ReadTestOrReport(const QString& name, QTextStream& report) {
    TestFileError error;
    std::optional<TestFileContent> content = ReadTestFile(name, &error);
    if (content) return content;
    report << name << ": ошибка: ";
    if (error.kind == TestFileError::Kind::Damaged) {
        report << "файл повреждён";
        // The line number is printed only when it is above 0, so damage without a known line gets
        // no "(строка 0)".
        if (error.line > 0) report << " (строка " << error.line << ')';
        report << ": ";
    }
    report << RussianSystemReasons(withoutQuotedBytes(error)) << '\n';
    return std::nullopt;
}

std::optional<TestDocument> OpenTestOrReport(ToolContext& ctx, const QString& name) {
    std::optional<TestFileContent> content = ReadTestOrReport(name, ctx.err);
    if (!content) return std::nullopt;
    TestDocument doc;
    // The content is moved into the document and must not be used afterwards.
    TakeOverTest(doc, std::move(*content));
    return doc;
}

bool RefuseOutputOverInput(ToolContext& ctx, const QString& input, const QString& output) {
    if (!SameFile(input, output)) return false;
    ctx.err << "vopralis-tool: ВЫХОД «" << output << "» — тот же файл, что ВХОД «" << input
            << "»: он был бы заменён, и прочитанное пропало бы\n";
    return true;
}

int WriteOutcome(ToolContext& ctx, const QString& output, bool written, const QString& error,
                 const QString& notice) {
    if (written) {
        // A notice does not change the exit code: the file was written, so the result is still
        // ExitOk.
        if (!notice.isEmpty()) ctx.err << output << ": предупреждение: " << notice << '\n';
        return ExitOk;
    }
    ctx.err << output << ": ошибка: " << RussianSystemReasons(error) << '\n';
    return ExitFindings;
}

}  // namespace vopralis::tool
