#pragma once

#include <QStringList>
#include <memory>

#include "core/russian_locale.h"

class QApplication;

namespace vopralis {

class HandedFiles;
class InstanceCheck;
class TTestForm;

inline constexpr const char* ApplicationTitle = "Тест";
inline constexpr const char* MainWindowClassName = "TTestForm";

// The editor as its start leaves it to the message loop: the window shown with the file of
// the command line opened, listening for later starts.
struct RunningEditor {
    RunningEditor();
    ~RunningEditor();
    std::unique_ptr<InstanceCheck> instance;
    std::unique_ptr<TTestForm> window;
    std::unique_ptr<HandedFiles> handedFiles;
};

// The start up to the message loop, for `vopralis [FILE]` (arguments: those after the
// program's name). Nothing when the start ends at once, *exitCode saying how: a running
// editor took it over, with its file (0), or the command line was refused (2); either way
// the start has said on stderr what a terminal should know.
std::unique_ptr<RunningEditor> StartEditor(QApplication& app, const QStringList& arguments,
                                           int* exitCode);

// The program's start: the check for a running instance, then the main window and the
// message loop. Returns the process's exit code.
int RunProgram(QApplication& app, const QStringList& arguments = {});

}  // namespace vopralis
