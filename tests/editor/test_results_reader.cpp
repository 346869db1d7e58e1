// The results window's reader: the folder is read on a thread of the pool, never within the
// call; a newer read replaces an older one; a reader that goes away mid-read is never called.

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "editor/results_reader.h"
#include "result_fixtures.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// A folder of `count` attempts at one test, for a read that takes a while.
bool writeAttempts(const ResultFolders& folders, int count, const QString& pupilClass) {
    const QString test = QStringLiteral("Природоведение.dat");
    for (int i = 0; i < count; ++i) {
        const AttemptRecord record =
            MakeAttempt(pupilClass, QStringLiteral("Ученик %1").arg(i), test, {}, 10, i % 10);
        if (!folders.writeAttempt(QStringLiteral("%1.json").arg(i), record)) return false;
    }
    return true;
}

}  // namespace

class TestResultsReader : public QObject {
    Q_OBJECT
private slots:
    void readsOffTheCallersThread();
    void aNewerReadReplacesAnOlder();
    void aReaderGoneMidReadIsNeverCalled();
};

void TestResultsReader::readsOffTheCallersThread() {
    ResultFolders folders;
    QVERIFY(writeAttempts(folders, 300, QStringLiteral("5 «Б»")));
    ResultsReader reader;
    QSignalSpy finished(&reader, &ResultsReader::finished);
    reader.read({folders.results()}, folders.tests());
    // The call has returned before anything was read into the window's thread.
    QVERIFY(reader.isReading());
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(10000));
    QVERIFY(!reader.isReading());
    const auto reading = finished.at(0).at(0).value<std::shared_ptr<const ResultReading>>();
    QCOMPARE(reading->attempts.size(), 300);
}

void TestResultsReader::aNewerReadReplacesAnOlder() {
    ResultFolders first;
    ResultFolders second;
    QVERIFY(writeAttempts(first, 300, QStringLiteral("5 «Б»")));
    QVERIFY(writeAttempts(second, 2, QStringLiteral("7 «А»")));
    ResultsReader reader;
    QSignalSpy finished(&reader, &ResultsReader::finished);
    reader.read({first.results()}, first.tests());
    reader.read({second.results()}, second.tests());
    QVERIFY(finished.wait(10000));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    const auto reading = finished.at(0).at(0).value<std::shared_ptr<const ResultReading>>();
    QCOMPARE(reading->attempts.size(), 2);
    QCOMPARE(reading->attempts.at(0).record.pupilClass, QStringLiteral("7 «А»"));
}

void TestResultsReader::aReaderGoneMidReadIsNeverCalled() {
    ResultFolders folders;
    QVERIFY(writeAttempts(folders, 300, QStringLiteral("5 «Б»")));
    bool called = false;
    {
        ResultsReader reader;
        connect(&reader, &ResultsReader::finished, this, [&called] { called = true; });
        reader.read({folders.results()}, folders.tests());
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

QTEST_GUILESS_MAIN(TestResultsReader)
#include "test_results_reader.moc"
