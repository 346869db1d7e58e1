#pragma once

class QCoreApplication;

namespace vopralis {

// Makes Russian the locale of Qt's own views, whatever the user's LANG: Qt reads the system
// locale, which the file dialogs use for sizes and dates, from the environment. Only the
// categories of words and dates are set, so that numbers written by libraries and the
// handling of characters stay as the user has them. Call before the application is made.
void UseRussianLocale();

// Loads Qt's Russian translation, so Qt's own dialogs, menus and the system's reasons in file
// errors ("Файл или каталог не существует") speak Russian too.
void InstallRussianTranslation(QCoreApplication& app);

}  // namespace vopralis
