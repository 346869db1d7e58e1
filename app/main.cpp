/*
 * Calls UseRussianLocale before constructing QApplication, then returns RunProgram's exit code.
 */
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    vopralis::UseRussianLocale();
    QApplication app(argc, argv);
    return vopralis::RunProgram(app, app.arguments().mid(1));
}
