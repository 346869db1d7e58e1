/*
 * Turns the words of the command line into one command's run and its exit code. RunTool answers
 * the general help and the version itself, and looks other names up in Commands(). runCommand then
 * parses the remaining words against that command's options and checks the number of files before
 * calling its handler. Help goes to ctx.out with ExitOk, while mistakes in the command line go
 * through usageError to ctx.err with ExitUsage.
 */
#include "tool/dispatcher.h"

#include <algorithm>

#include "tool/command.h"

namespace vopralis::tool {

namespace {

const QString kProgram = QStringLiteral("vopralis-tool");

void printHelp(ToolContext& ctx) {
    ctx.out << "Использование: " << kProgram << " КОМАНДА [ПАРАМЕТРЫ] ФАЙЛ...\n"
            << "Проверка и преобразование файлов тестов без окна.\n\n"
            << "Команды:\n";
    // leftJustified pads but does not cut: "results" gets three spaces to reach 10, while a name
    // of ten or more letters would run into its summary.
    for (const Command& c : Commands())
        ctx.out << "  " << c.name.leftJustified(10) << c.summary << '\n';
    ctx.out << "\nПараметры пишутся перед именами файлов; «--» заканчивает параметры.\n"
            << "  --help     справка; после команды — справка о команде (так же: help [КОМАНДА])\n"
            << "  --version  версия программы\n\n"
            << "Коды завершения: 0 — всё в порядке; 1 — в тесте найдены ошибки или не всё "
               "сделано;\n"
            << "2 — файл теста не открывается или повреждён; 64 — неверная командная строка.\n";
}

void printCommandHelp(ToolContext& ctx, const Command& c) {
    ctx.out << "Использование: " << kProgram << ' ' << c.name << ' ' << c.synopsis << '\n'
            << c.summary << ".\n";
    if (!c.details.isEmpty()) ctx.out << '\n' << c.details << '\n';
    if (!c.options.isEmpty()) ctx.out << "\nПараметры:\n";
    for (const OptionSpec& o : c.options) {
        // An option with a value is padded together with the value's name: "--csv ВЫХОД" is 11
        // characters and gets 7 spaces. A form of 18 or more would touch its help text.
        const QString form = o.takesValue() ? o.name + u' ' + o.valueName : o.name;
        ctx.out << "  " << form.leftJustified(18) << o.help << '\n';
    }
}

// With `helpCommand` "results" the hint reads "vopralis-tool results --help"; without one it is
// "vopralis-tool --help", with no doubled space.
int usageError(ToolContext& ctx, const QString& message, const QString& helpCommand = {}) {
    ctx.err << kProgram << ": " << message << '\n'
            << "Справка: " << kProgram << (helpCommand.isEmpty() ? "" : " ") << helpCommand
            << " --help\n";
    return ExitUsage;
}

// "1 имя файла", "3 имени файла", "5 имён файлов"; after "не больше" every number but 1
// takes "имён файлов".
QString fileNames(int n, bool afterMost = false) {
    // The last digit picks the form, but the last two catch the teens: 21 gives "21 имя файла",
    // while 11 gives "11 имён файлов".
    const int lastTwo = n % 100, last = n % 10;
    if (last == 1 && lastTwo != 11)
        return QStringLiteral("%1 %2").arg(n).arg(afterMost ? QStringLiteral("имени файла")
                                                            : QStringLiteral("имя файла"));
    // 22 gives "22 имени файла", but 12 to 14 fall through to the last form, as does every number
    // reaching this line with `afterMost`.
    if (!afterMost && last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QStringLiteral("%1 имени файла").arg(n);
    return QStringLiteral("%1 имён файлов").arg(n);
}

// Expects a count already found out of range, since the last message is reached by elimination.
// With a minimum of 1, no maximum and nothing given, the second test answers "нужно хотя бы 1 имя
// файла, а не указано ни одного".
QString fileCountError(const Command& c, qsizetype given) {
    const QString told = given == 0 ? QStringLiteral("а не указано ни одного")
                                    : QStringLiteral("а указано %1").arg(given);
    if (c.minFiles == c.maxFiles)
        return QStringLiteral("команде %1 нужно %2, %3").arg(c.name, fileNames(c.minFiles), told);
    if (given < c.minFiles)
        return QStringLiteral("команде %1 нужно хотя бы %2, %3")
            .arg(c.name, fileNames(c.minFiles), told);
    return QStringLiteral("команде %1 нужно не больше %2, %3")
        .arg(c.name, fileNames(c.maxFiles, true), told);
}

int runCommand(ToolContext& ctx, const Command& c, const QStringList& words) {
    Arguments arguments;
    QString error;
    if (!ParseArguments(words, c.options, &arguments, &error))
        return usageError(ctx, error, c.name);
    // Help comes before the count check, so "results --help" works with no folder named.
    if (arguments.help) {
        printCommandHelp(ctx, c);
        return ExitOk;
    }
    const qsizetype given = arguments.files.size();
    // A negative maxFiles means no upper limit. This check is what lets a handler index
    // arguments.files up to its own minimum without testing the size.
    if (given < c.minFiles || (c.maxFiles >= 0 && given > c.maxFiles))
        return usageError(ctx, fileCountError(c, given), c.name);
    return c.run(ctx, arguments);
}

}  // namespace

int RunTool(ToolContext& ctx, const QStringList& words) {
    if (words.isEmpty()) return usageError(ctx, QStringLiteral("не указана команда"));
    const QString& first = words.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printHelp(ctx);
        return ExitOk;
    }
    if (first == QLatin1String("--version")) {
        ctx.out << kProgram << ' ' << VOPRALIS_VERSION << '\n';
        return ExitOk;
    }
    const QList<Command>& commands = Commands();
    // Gives commands.end() for an unknown name, so the result must be compared with that before it
    // is dereferenced.
    const auto find = [&](const QString& name) {
        return std::find_if(commands.begin(), commands.end(),
                            [&](const Command& c) { return c.name == name; });
    };
    // "help" and "help COMMAND", as other tools take them.
    if (first == QLatin1String("help")) {
        if (words.size() == 1) {
            printHelp(ctx);
            return ExitOk;
        }
        const auto command = find(words[1]);
        // Extra words are refused even after a known command, and the message quotes everything
        // after "help": "help results x" reports «results x».
        if (words.size() > 2 || command == commands.end())
            return usageError(
                ctx, QStringLiteral("неизвестная команда «%1»").arg(words.mid(1).join(u' ')));
        printCommandHelp(ctx, *command);
        return ExitOk;
    }
    const auto command = find(first);
    if (command == commands.end())
        return usageError(ctx, QStringLiteral("неизвестная команда «%1»").arg(first));
    // The command's own name is dropped, leaving its options and files for ParseArguments.
    return runCommand(ctx, *command, words.mid(1));
}

}  // namespace vopralis::tool
