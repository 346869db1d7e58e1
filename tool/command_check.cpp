// check: the checker's findings for each test file named, one line a finding.

#include "document/checker.h"
#include "pictures/picture_probe.h"
#include "tool/command.h"
#include "tool/exchange_options.h"
#include "tool/input_file.h"

namespace vopralis::tool {

namespace {

QString findingLine(const QString& name, const Finding& f) {
    QString line = name + QStringLiteral(": ");
    if (f.question > 0) line += QStringLiteral("вопрос %1: ").arg(f.question);
    return line + SeverityName(f.severity) + QStringLiteral(": ") + f.message;
}

int runCheck(ToolContext& ctx, const Arguments& arguments) {
    const std::optional<QString> folder = PicturesFolderOrReport(ctx, arguments);
    if (!folder) return ExitUsage;
    const PictureFolderProbe pictures(*folder);
    int code = ExitOk;
    for (const QString& name : arguments.files) {
        const std::optional<TestFileContent> test = ReadTestOrReport(name, ctx.out);
        if (!test) {
            code = WorseExit(code, ExitUnreadable);
            continue;
        }
        const QList<Finding> findings =
            CheckTest(test->settings, test->table, test->questionCount, pictures);
        for (const Finding& f : findings) ctx.out << findingLine(name, f) << '\n';
        if (HasErrors(findings)) code = WorseExit(code, ExitFindings);
    }
    return code;
}

}  // namespace

Command CheckCommand() {
    return {
        QStringLiteral("check"),
        QStringLiteral("[--pictures ПАПКА] ФАЙЛ..."),
        QStringLiteral("Проверить тесты: вопросы без правильного ответа, пустые тексты, "
                       "недоступные рисунки, настройки"),
        QStringLiteral("Печатает по строке на каждую находку:\n"
                       "  ФАЙЛ: вопрос N: ошибка: ...\n"
                       "  ФАЙЛ: вопрос N: предупреждение: ...\n"
                       "  ФАЙЛ: предупреждение: ...   (о тесте в целом)\n"
                       "Тест без находок не печатает ничего. Повреждённый файл даёт строку\n"
                       "«ФАЙЛ: ошибка: файл повреждён», остальные файлы всё равно проверяются."),
        {PicturesOptionSpec(
            QStringLiteral("где искать рисунки (обычно папка Picture рядом с программой)"))},
        1,
        -1,
        runCheck,
    };
}

}  // namespace vopralis::tool
