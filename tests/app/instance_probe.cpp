// A stand-in for the editor's start in the instance-check tests: it runs the real check,
// says on stdout what came of it, and while it is the running instance says "activation"
// for every later start that asked it to come forward. It ends when its stdin closes.
//
//   instance_probe [CLASS TITLE]   the check (default "TTestForm" "Тест")
//   instance_probe --connect PATH  only tries to connect to a socket

#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <cstdio>

#include "platform/instance_check.h"

namespace {

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QStringLiteral("--connect")) {
        QLocalSocket socket;
        socket.connectToServer(args.value(2));
        const bool connected = socket.waitForConnected(2000);
        say(connected ? "connected" : "refused");
        return connected ? 0 : 1;
    }
    vopralis::InstanceCheck check;
    if (check.ActivatePreviousInstance(args.value(1, QStringLiteral("TTestForm")),
                                       args.value(2, QStringLiteral("Тест")))) {
        say("activated-previous");
        return 0;
    }
    say(check.isListening() ? "serving" : "not-serving");
    QObject::connect(&check, &vopralis::InstanceCheck::activationRequested,
                     [] { say("activation"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    return app.exec();
}
