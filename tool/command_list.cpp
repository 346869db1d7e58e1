// list: the question list of a test, as the editor's "Сохранить вопросы" writes it.

#include "core/ansi.h"
#include "document/question_list.h"
#include "document/title_text.h"
#include "tool/command.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

const QString kTitle = QStringLiteral("--title");

int runList(ToolContext& ctx, const Arguments& arguments) {
    const QString& input = arguments.files[0];
    const QString& output = arguments.files[1];
    if (RefuseOutputOverInput(ctx, input, output)) return ExitUsage;
    // The title the editor's title field shows once the test is opened.
    const QString title = arguments.has(kTitle) ? arguments.value(kTitle)
                                                : TitleFromTestName(TestNameFromPath(input));
    const std::optional<QByteArray> ansiTitle = ToAnsi(title);
    if (!ansiTitle) {
        ctx.err << "vopralis-tool: название «" << title
                << "» содержит символы, которые нельзя записать в кодировке Windows-1251\n";
        return ExitUsage;
    }
    const std::optional<TestDocument> doc = OpenTestOrReport(ctx, input);
    if (!doc) return ExitUnreadable;
    QString error;
    const bool written = WriteQuestionList(*doc, output, *ansiTitle, &error);
    return WriteOutcome(ctx, output, written, error);
}

}  // namespace

Command ListCommand() {
    return {
        QStringLiteral("list"),
        QStringLiteral("[--title НАЗВАНИЕ] ВХОД ВЫХОД"),
        QStringLiteral("Записать список вопросов теста"),
        QStringLiteral("Первая строка — название, затем «N. текст вопроса» для каждого вопроса;\n"
                       "файл всегда открытый текст в Windows-1251, строки кончаются CR LF."),
        {{kTitle, QStringLiteral("НАЗВАНИЕ"),
          QStringLiteral("первая строка списка (обычно имя ВХОДА без четырёх последних "
                         "знаков, как в редакторе)")}},
        2,
        2,
        runList,
    };
}

}  // namespace vopralis::tool
