// vopralis-tool: the editor's companion on the command line. No window and no display: the
// commands work on test files only.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/data_folder.h"
#include "core/process_group.h"
#include "core/russian_locale.h"
#include "tool/command.h"
#include "tool/dispatcher.h"

namespace {

// Qt's platform start-up warns, on standard error, of a session without XDG_RUNTIME_DIR (a cron
// job, a build machine). The tool's standard error carries its own messages only.
QtMessageHandler previousHandler = nullptr;

void dropRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// A command that lays out text or paints (print) gets Qt GUI, on the offscreen platform unless
// one is chosen, so that the tool still runs without a display; the others stay on Qt Core.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    const auto& commands = vopralis::tool::Commands();
    const bool needsGui =
        argc > 1 && std::any_of(commands.begin(), commands.end(), [&](const auto& c) {
            return c.needsGui && c.name == QLatin1String(argv[1]);
        });
    if (!needsGui) return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(dropRuntimeDirWarning);
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    // The reasons the system gives for a failed open or save are Russian, as in the editor.
    vopralis::UseRussianLocale();
    // A Ctrl+C during a conversion by LibreOffice, which runs in a group of its own, ends it.
    vopralis::EndWatchedGroupOnInterrupt();
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication& app = *application;
    vopralis::InstallRussianTranslation(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    vopralis::tool::ToolContext ctx{out, err, vopralis::ProgramDataFolder()};
    const int code = vopralis::tool::RunTool(ctx, app.arguments().mid(1));
    out.flush();
    err.flush();
    return code;
}
