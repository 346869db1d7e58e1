#pragma once

class QApplication;

namespace vopralis {

inline constexpr const char* ApplicationTitle = "Тест";
inline constexpr const char* MainWindowClassName = "TTestForm";

// The program's start: the check for a running instance, then the main window and the
// message loop. Returns the process's exit code.
int RunProgram(QApplication& app);

// Makes Russian the locale of Qt's own views, whatever the user's LANG: Qt reads the system
// locale, which the file dialogs use for sizes and dates, from the environment. Only the
// categories of words and dates are set, so that numbers written by libraries and the
// handling of characters stay as the user has them. Call before QApplication is made.
void UseRussianLocale();

// Loads Qt's Russian translation, so Qt's own dialogs and menus speak Russian too.
void InstallRussianTranslation(QApplication& app);

}  // namespace vopralis
