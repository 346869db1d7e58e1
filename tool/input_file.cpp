#include "tool/input_file.h"

namespace vopralis::tool {

std::optional<TestFileContent> ReadTestOrReport(const QString& name, QTextStream& report) {
    TestFileError error;
    std::optional<TestFileContent> content = ReadTestFile(name, &error);
    if (content) return content;
    report << name << ": ошибка: ";
    if (error.kind == TestFileError::Kind::Damaged) {
        report << "файл повреждён";
        if (error.line > 0) report << " (строка " << error.line << ')';
        report << ": ";
    }
    report << error.message << '\n';
    return std::nullopt;
}

std::optional<TestDocument> OpenTestOrReport(ToolContext& ctx, const QString& name) {
    std::optional<TestFileContent> content = ReadTestOrReport(name, ctx.err);
    if (!content) return std::nullopt;
    TestDocument doc;
    TakeOverTest(doc, std::move(*content));
    return doc;
}

int WriteOutcome(ToolContext& ctx, const QString& output, bool written, const QString& error) {
    if (written) return ExitOk;
    ctx.err << output << ": ошибка: " << error << '\n';
    return ExitFindings;
}

}  // namespace vopralis::tool
