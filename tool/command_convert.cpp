// convert: a test file written again in the variant its new name asks for.

#include "document/file_writer.h"
#include "tool/command.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

int runConvert(ToolContext& ctx, const Arguments& arguments) {
    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    std::optional<TestDocument> doc = OpenTestOrReport(ctx, input);
    if (!doc) return ExitUnreadable;
    QString error;
    QString notice;
    const bool written = WriteTestFile(*doc, output, &error, &notice);
    return WriteOutcome(ctx, output, written, error, notice);
}

}  // namespace

Command ConvertCommand() {
    return {
        QStringLiteral("convert"),
        QStringLiteral("ВХОД ВЫХОД"),
        QStringLiteral("Переписать тест в вид, который задаёт имя: *.txt — открытый текст, "
                       "любое другое — закодированный"),
        QStringLiteral("Вид каждого файла задаёт его имя, как в редакторе. ВЫХОД заменяется\n"
                       "только целиком записанным файлом: при сбое старый остаётся как был."),
        {},
        2,
        2,
        runConvert,
    };
}

}  // namespace vopralis::tool
