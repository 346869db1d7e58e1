// An editor's run as another process: "run" holds the marker of a run of its own and tells
// its id; "take" takes the runs left behind and tells which. Either lets go when its input
// ends, as at a clean end, unless it is killed first.

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <memory>

#include "document/recovery_runs.h"

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void waitForEndOfInput() {
    while (std::fgetc(stdin) != EOF) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    if (mode == "run") {
        const vopralis::RunMarker marker(folder,
                                         vopralis::NewRecoveryRun(QDateTime::currentDateTimeUtc()));
        if (!marker.held()) return 1;
        say(QStringLiteral("run ") + marker.run().id);
        waitForEndOfInput();
        return 0;
    }
    if (mode == "take") {
        const vopralis::LeftRuns left(folder, QString());
        for (const vopralis::RecoveryRun& run : left.runs()) say(QStringLiteral("left ") + run.id);
        say(QStringLiteral("taken"));
        waitForEndOfInput();
        return 0;
    }
    return 2;
}
