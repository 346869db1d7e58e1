// What vopralis-run's command line asks for, and what it refuses.

#include <QDir>
#include <QTest>

#include "runner/runner_command_line.h"

using namespace vopralis;

// Feeds argument lists to ReadRunnerCommandLine and compares what comes back: the test file, the
// results folder, the full-screen flag or a refusal. An accepted line has an empty refusal. A
// refused one carries the reason on its first line and the usage at its end, and for those rows
// only the refusal is checked.
class TestRunnerCommandLine : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

void TestRunnerCommandLine::reads_data() {
    // Relative test files are expected to be resolved against the current folder, so the expected
    // paths are built from it at run time. One that is already absolute, such as /t/a.txt, stays
    // as given.
    const QString here = QDir::currentPath() + u'/';
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("testFile");
    QTest::addColumn<QString>("resultsFolder");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "" << false << "";
    QTest::newRow("a file, made absolute") << QStringList{"Тест.dat"} << here + "Тест.dat"
                                           << "" << false << "";
    QTest::newRow("all of it") << QStringList{"--full-screen", "--results", "/srv/5b", "/t/a.txt"}
                               << "/t/a.txt"
                               << "/srv/5b" << true << "";
    QTest::newRow("results with =") << QStringList{"--results=/srv/5b"} << ""
                                    << "/srv/5b" << false << "";
    // After -- nothing is read as an option any more, so the leading dash belongs to the file
    // name.
    QTest::newRow("a file that looks like an option")
        << QStringList{"--", "-x.txt"} << here + "-x.txt"
        << "" << false << "";
    QTest::newRow("unknown option") << QStringList{"--answers-from", "f"} << ""
                                    << "" << false << "неизвестный параметр «--answers-from»";
    QTest::newRow("results without a folder") << QStringList{"--results"} << ""
                                              << "" << false << "после --results нужна папка";
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << here + "a.txt"
                               << "" << false << "можно указать только один файл теста";
}

void TestRunnerCommandLine::reads() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, testFile);
    QFETCH(QString, resultsFolder);
    QFETCH(bool, fullScreen);
    QFETCH(QString, refusal);
    const RunnerCommandLine line = ReadRunnerCommandLine(arguments);
    // Takes only the first line, the reason. With no refusal this is an empty string and matches
    // the empty column.
    QCOMPARE(line.refusal.section(u'\n', 0, 0), refusal);
    if (!refusal.isEmpty()) {
        QVERIFY(line.refusal.endsWith(
            QStringLiteral("вызов: vopralis-run [--full-screen] [--results ПАПКА] [ФАЙЛ]")));
        return;
    }
    QCOMPARE(line.testFile, testFile);
    QCOMPARE(line.resultsFolder, resultsFolder);
    QCOMPARE(line.fullScreen, fullScreen);
}

QTEST_GUILESS_MAIN(TestRunnerCommandLine)
#include "test_runner_command_line.moc"
