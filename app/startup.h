#pragma once

class QApplication;

namespace vopralis {

inline constexpr const char* ApplicationTitle = "Тест";
inline constexpr const char* MainWindowClassName = "TTestForm";

// The program's start: the check for a running instance, then the main window and the
// message loop. Returns the process's exit code.
int RunProgram(QApplication& app);

// Loads Qt's Russian translation, so Qt's own dialogs and menus speak Russian too.
void InstallRussianTranslation(QApplication& app);

}  // namespace vopralis
