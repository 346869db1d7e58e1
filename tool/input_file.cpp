#include "tool/input_file.h"

#include "core/file_identity.h"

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

bool RefuseOutputOverInput(ToolContext& ctx, const QString& input, const QString& output) {
    if (!SameFile(input, output)) return false;
    ctx.err << "vopralis-tool: ВЫХОД «" << output << "» — тот же файл, что ВХОД «" << input
            << "»: он был бы заменён, и прочитанное пропало бы\n";
    return true;
}

int WriteOutcome(ToolContext& ctx, const QString& output, bool written, const QString& error,
                 const QString& notice) {
    if (written) {
        if (!notice.isEmpty()) ctx.err << output << ": предупреждение: " << notice << '\n';
        return ExitOk;
    }
    ctx.err << output << ": ошибка: " << error << '\n';
    return ExitFindings;
}

}  // namespace vopralis::tool
