// A stand-in for the editor's start in the instance-check tests: it runs the real check,
// says on stdout what came of it, and while it is the running instance says "activation"
// for every later start that asked it to come forward and "open NAME" for every one that
// handed over a file (a line break in NAME as "\n"). It ends when its stdin closes.
//
//   instance_probe [CLASS TITLE [FILE]]  the check (default "TTestForm" "Тест"), with a file
//   instance_probe --connect PATH        only tries to connect to a socket
//   instance_probe --request PATH FILE   connects and asks to open FILE: "connected" or
//                                        "refused", then "answered" or "no-answer"

#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <cstdio>

#include "platform/instance_check.h"
#include "platform/instance_message.h"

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
    if (args.value(1) == QStringLiteral("--request")) {
        QLocalSocket socket;
        socket.connectToServer(args.value(2));
        if (!socket.waitForConnected(2000)) {
            say("refused");
            return 1;
        }
        say("connected");
        socket.write(vopralis::OpenRequest(args.value(3)).value());
        socket.waitForReadyRead(2000);
        const bool answered = socket.readAll() == vopralis::RequestReply();
        say(answered ? "answered" : "no-answer");
        return answered ? 0 : 1;
    }
    vopralis::InstanceCheck check;
    if (check.ActivatePreviousInstance(args.value(1, QStringLiteral("TTestForm")),
                                       args.value(2, QStringLiteral("Тест")), args.value(3))) {
        say("activated-previous");
        return 0;
    }
    say(check.isListening() ? "serving" : "not-serving");
    QObject::connect(&check, &vopralis::InstanceCheck::activationRequested,
                     [] { say("activation"); });
    QObject::connect(&check, &vopralis::InstanceCheck::openRequested, [](const QString& name) {
        QString line = QStringLiteral("open ") + name;
        say(line.replace(u'\n', QStringLiteral("\\n")).toUtf8().constData());
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    return app.exec();
}
