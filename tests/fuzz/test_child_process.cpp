// The fuzz targets' child process: whatever the work does, the target goes on and is told how
// it ended.

#include <unistd.h>

#include <QTest>
#include <csignal>
#include <cstdlib>

#include "fuzz/child_process.h"

using namespace vopralis;

namespace {

enum Behaviour {
    Succeeds,
    Fails,
    Segfaults,
    Aborts,
    Hangs,
    HangsAfterClosingPipe,
    Floods,
    Allocates
};

bool behave(Behaviour behaviour, QByteArray& output) {
    switch (behaviour) {
        case Succeeds:
            output = "drawn";
            return true;
        case Fails:
            return false;
        case Segfaults:
            std::raise(SIGSEGV);
            return true;
        case Aborts:
            std::abort();
        case Hangs:
            for (;;) pause();
        case HangsAfterClosingPipe:
            close(3);  // the child's end of the pipe
            for (;;) pause();
        case Floods:
            output.fill('x', 1 << 20);
            return true;
        case Allocates:
            for (;;) output.append(QByteArray(16 * 1024 * 1024, 'x'));
    }
    return false;
}

}  // namespace

class TestChildProcess : public QObject {
    Q_OBJECT

private slots:
    void containsFailures_data();
    void containsFailures();
};

void TestChildProcess::containsFailures_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<int>("expected");
    QTest::newRow("succeeds") << int(Succeeds) << int(ChildStatus::Finished);
    QTest::newRow("reports failure") << int(Fails) << int(ChildStatus::Failed);
    QTest::newRow("segfaults") << int(Segfaults) << int(ChildStatus::Crashed);
    QTest::newRow("aborts") << int(Aborts) << int(ChildStatus::Crashed);
    QTest::newRow("hangs") << int(Hangs) << int(ChildStatus::TimedOut);
    QTest::newRow("hangs after closing its pipe")
        << int(HangsAfterClosingPipe) << int(ChildStatus::TimedOut);
    QTest::newRow("floods its output") << int(Floods) << int(ChildStatus::OutputTooLarge);
    // Out of memory at the limit, the allocation throws; the exception must end the child
    // rather than unwind into a copy of this test.
    QTest::newRow("allocates without end") << int(Allocates) << int(ChildStatus::Crashed);
}

void TestChildProcess::containsFailures() {
    QFETCH(int, behaviour);
    QFETCH(int, expected);
    ChildLimits limits;
    limits.timeoutMs = 300;
    limits.maxOutputBytes = 4096;
    limits.maxExtraMemoryBytes = 64 * 1024 * 1024;
    const ChildResult result = RunInChild(
        [behaviour](QByteArray& output) { return behave(Behaviour(behaviour), output); }, limits);
    QCOMPARE(int(result.status), expected);
    QCOMPARE(result.output,
             expected == int(ChildStatus::Finished) ? QByteArray("drawn") : QByteArray());
}

QTEST_MAIN(TestChildProcess)
#include "test_child_process.moc"
