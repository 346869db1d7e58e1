/*
 * Reads the arguments in one pass from left to right, making paths absolute as it meets them and
 * stopping at the first one it refuses.
 */
#include "runner/runner_command_line.h"

#include <QFileInfo>

namespace vopralis {

namespace {

const QString kUsage =
    QStringLiteral("вызов: vopralis-run [--full-screen] [--results ПАПКА] [ФАЙЛ]");

}  // namespace

RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments) {
    RunnerCommandLine line;
    const auto refuse = [&line](const QString& reason) {
        line.refusal = reason + u'\n' + kUsage;
        return line;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--full-screen")) {
            line.fullScreen = true;
        } else if (argument == QLatin1String("--results")) {
            // The next argument is taken as the folder whatever it looks like, so "--results" as
            // the last one is refused.
            if (++i == arguments.size())
                return refuse(QStringLiteral("после --results нужна папка"));
            line.resultsFolder = QFileInfo(arguments[i]).absoluteFilePath();
        } else if (argument.startsWith(QLatin1String("--results="))) {
            // "--results=" is 10 characters long, so "--results=out" leaves "out".
            line.resultsFolder = QFileInfo(argument.mid(10)).absoluteFilePath();
        } else if (argument.startsWith(u'-') && argument.size() > 1 && argument != u"--") {
            return refuse(QStringLiteral("неизвестный параметр «%1»").arg(argument));
        } else {
            // The argument right after "--" is the file even if it begins with a dash. A lone "-"
            // comes here too, as a file name.
            if (argument == u"--" && ++i == arguments.size()) break;
            if (!line.testFile.isEmpty())
                return refuse(QStringLiteral("можно указать только один файл теста"));
            line.testFile = QFileInfo(arguments[i]).absoluteFilePath();
        }
    }
    return line;
}

}  // namespace vopralis
