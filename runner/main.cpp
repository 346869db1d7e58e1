/*
 * Hands the arguments, without the program name, to RunRunner() and returns its result as the exit
 * code.
 */
#include <QApplication>

#include "core/russian_locale.h"
#include "runner/runner_startup.h"

int main(int argc, char** argv) {
    vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    return vopralis::RunRunner(app, app.arguments().mid(1));
}
