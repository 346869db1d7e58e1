#pragma once

#include <QStringList>
#include <memory>

class QApplication;

namespace vopralis {

class RunnerWindow;

// vopralis-run's start up to the message loop: the command line, the data folder as the
// editor finds it, the window (full screen when asked) and the offer to take up an attempt
// left by a crash. Nothing, with *exitCode set, when the command line is refused.
std::unique_ptr<RunnerWindow> StartRunner(QApplication& app, const QStringList& arguments,
                                          int* exitCode);

int RunRunner(QApplication& app, const QStringList& arguments);

}  // namespace vopralis
