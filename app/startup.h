#pragma once

#include "core/russian_locale.h"

class QApplication;

namespace vopralis {

inline constexpr const char* ApplicationTitle = "Тест";
inline constexpr const char* MainWindowClassName = "TTestForm";

// The program's start: the check for a running instance, then the main window and the
// message loop. Returns the process's exit code.
int RunProgram(QApplication& app);

}  // namespace vopralis
