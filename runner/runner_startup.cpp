/*
 * Brings the runner from its arguments to a shown window, then runs the message loop until it
 * ends; a refused command line yields exit code 2 and no window, so the loop is not entered.
 */
#include "runner/runner_startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "core/data_folder.h"
#include "core/russian_locale.h"
#include "runner/runner_command_line.h"
#include "runner/runner_window.h"

namespace vopralis {

std::unique_ptr<RunnerWindow> StartRunner(QApplication& app, const QStringList& arguments,
                                          int* exitCode) {
    *exitCode = 0;
    const RunnerCommandLine line = ReadRunnerCommandLine(arguments);
    if (!line.refusal.isEmpty()) {
        std::fprintf(stderr, "vopralis-run: %s\n", qPrintable(line.refusal));
        *exitCode = 2;
        return nullptr;
    }
    // The user's data of the runner (the attempt kept for a crash) lies under this name.
    QApplication::setApplicationName(QStringLiteral("vopralis-run"));
    InstallRussianTranslation(app);
    RunnerOptions options;
    options.dataFolder = ProgramDataFolder();
    options.testFile = line.testFile;
    options.resultsFolder = line.resultsFolder;
    options.fullScreen = line.fullScreen;
    // The window's constructor may ask for the default resume path, which depends on the
    // application name, so the name has to be set before this.
    auto window = std::make_unique<RunnerWindow>(std::move(options));
    window->present();
    RunnerWindow* shown = window.get();
    // A zero timer fires once the message loop runs, so the question about a left attempt opens
    // over a window already shown. With the window as context, the call is dropped if the window
    // is gone by then.
    QTimer::singleShot(0, shown, [shown] { shown->takeUpLeftAttempt(); });
    return window;
}

int RunRunner(QApplication& app, const QStringList& arguments) {
    int exitCode = 0;
    const std::unique_ptr<RunnerWindow> window = StartRunner(app, arguments, &exitCode);
    if (window) exitCode = app.exec();
    return exitCode;
}

}  // namespace vopralis
