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
    for (const Command& c : Commands())
        ctx.out << "  " << c.name.leftJustified(10) << c.summary << '\n';
    ctx.out << "\nПараметры пишутся перед именами файлов; «--» заканчивает параметры.\n"
            << "  --help     справка; после команды — справка о команде\n"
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
        const QString form = o.takesValue() ? o.name + u' ' + o.valueName : o.name;
        ctx.out << "  " << form.leftJustified(18) << o.help << '\n';
    }
}

int usageError(ToolContext& ctx, const QString& message, const QString& helpCommand = {}) {
    ctx.err << kProgram << ": " << message << '\n'
            << "Справка: " << kProgram << (helpCommand.isEmpty() ? "" : " ") << helpCommand
            << " --help\n";
    return ExitUsage;
}

QString fileCountError(const Command& c, qsizetype given) {
    if (c.minFiles == c.maxFiles)
        return QStringLiteral("команде %1 нужно имён файлов: %2, а дано: %3")
            .arg(c.name)
            .arg(c.minFiles)
            .arg(given);
    if (given < c.minFiles)
        return QStringLiteral("команде %1 нужно хотя бы имён файлов: %2, а дано: %3")
            .arg(c.name)
            .arg(c.minFiles)
            .arg(given);
    return QStringLiteral("команде %1 нужно не больше имён файлов: %2, а дано: %3")
        .arg(c.name)
        .arg(c.maxFiles)
        .arg(given);
}

int runCommand(ToolContext& ctx, const Command& c, const QStringList& words) {
    Arguments arguments;
    QString error;
    if (!ParseArguments(words, c.options, &arguments, &error))
        return usageError(ctx, error, c.name);
    if (arguments.help) {
        printCommandHelp(ctx, c);
        return ExitOk;
    }
    const qsizetype given = arguments.files.size();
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
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == first; });
    if (command == commands.end())
        return usageError(ctx, QStringLiteral("неизвестная команда «%1»").arg(first));
    return runCommand(ctx, *command, words.mid(1));
}

}  // namespace vopralis::tool
