// vopralis-tool convert on real files: each name gives its variant, and a failure leaves the
// output as it was.

#include <QTemporaryDir>
#include <QTest>

#include "tool_process.h"

using namespace vopralis::testing;

// Runs the convert command as a separate process and judges it by what a user could see: exit
// code, both output streams, file bytes and folder listings. Qt Test calls a test slot once for
// each row that its _data slot adds, and QFETCH takes the row's values by column name. Every run
// gets a temporary folder of its own, so rows share no state. The last test also mounts a small
// disk inside that folder, which needs root.
class TestCommandConvert : public QObject {
    Q_OBJECT
private slots:
    void variantFollowsTheName_data();
    void variantFollowsTheName();
    void failureLeavesTheOutput_data();
    void failureLeavesTheOutput();
    void diskThatRefusesIsNamed_data();
    void diskThatRefusesIsNamed();
};

void TestCommandConvert::variantFollowsTheName_data() {
    QTest::addColumn<QString>("input");     // under tests/data/files
    QTest::addColumn<QString>("output");    // in a fresh folder
    QTest::addColumn<QString>("expected");  // the bytes of this file under tests/data/files
    QTest::newRow("plain to scrambled") << "sample.txt"
                                        << "out.dat"
                                        << "sample.dat";
    QTest::newRow("scrambled to plain") << "sample.dat"
                                        << "out.txt"
                                        << "sample.txt";
    QTest::newRow("plain to plain") << "sample.txt"
                                    << "копия.txt"
                                    << "sample.txt";
    QTest::newRow("capital TXT is scrambled") << "sample.txt"
                                              << "OUT.TXT"
                                              << "sample.dat";
    QTest::newRow("no extension is scrambled") << "sample.txt"
                                               << "out"
                                               << "sample.dat";
}

void TestCommandConvert::variantFollowsTheName() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const ToolRun run = runTool({"convert", dataFile("files/" + input), output}, dir.path());
    // Standard error is compared first because a failed comparison leaves the function: the report
    // then shows the tool's own message, not a bare exit code.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(dir.filePath(output)), fileBytes(dataFile("files/" + expected)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{output});
}

// Exit code 2 goes with an input that cannot be read, 1 with an output that cannot be written.
void TestCommandConvert::failureLeavesTheOutput_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");  // relative to a folder holding old.txt and sub/
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // the start of standard error
    const QString damaged = dataFile("files/six_fields.txt");
    const QString sample = dataFile("files/sample.txt");
    QTest::newRow("damaged input")
        << damaged << "old.txt" << 2
        << damaged + ": ошибка: файл повреждён (строка 1): В заголовке теста больше пяти полей\n";
    QTest::newRow("missing input")
        << dataFile("files/none.txt") << "old.txt" << 2
        << dataFile("files/none.txt") + ": ошибка: Не удается открыть файл «";
    QTest::newRow("output is a folder") << sample << "sub" << 1 << "sub: ошибка: ";
    QTest::newRow("output in a missing folder")
        << sample << "none/out.txt" << 1 << "none/out.txt: ошибка: ";
    QTest::newRow("output under a file")
        << sample << "old.txt/out.txt" << 1 << "old.txt/out.txt: ошибка: ";
}

void TestCommandConvert::failureLeavesTheOutput() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("old.txt"), "old bytes\r\n"));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const ToolRun run = runTool({"convert", input, output}, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    // startsWith leaves the tail of the message open, so the count makes sure that it is a single
    // line.
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(fileBytes(dir.filePath("old.txt")), QByteArray("old bytes\r\n"));
    // entryList sorts by name, hence old.txt before sub. The outer parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"old.txt", "sub"}));
    QCOMPARE(QDir(dir.filePath("sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{});
}

void TestCommandConvert::diskThatRefusesIsNamed_data() {
    QTest::addColumn<QString>("options");  // of the small disk mounted for the run
    QTest::addColumn<QString>("reason");
    // 150 KB of test onto 24 KB: the write fails inside Qt's buffer.
    QTest::newRow("full") << "size=24k"
                          << "Нет свободного места на устройстве";
    QTest::newRow("read-only") << "size=24k,ro"
                               << "диск доступен только для чтения";
}

// The system's reason in Russian, not Qt's "unknown error" nor the C library's English.
void TestCommandConvert::diskThatRefusesIsNamed() {
    QFETCH(QString, options);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    // Any result but 0 skips the row, also when mount cannot be started, since execute then
    // returns a negative number.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", disk}) != 0)
        QSKIP("mounting a small disk needs root in a system that allows it");
    QTemporaryDir inputs;
    QByteArray test = "10 45 90 75 60\r\n";
    // One question takes 3004 + 4 + 4 * 3 + 2 = 3022 bytes, so 50 of them after the 16-byte first
    // line make 151116, about six times the disk's 24576.
    for (int i = 0; i < 50; ++i)
        test += "Q " + QByteArray(3000, 'x') + "\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n\r\n";
    QVERIFY(writeBytes(inputs.filePath("big.txt"), test));

    const ToolRun run = runTool({"convert", inputs.filePath("big.txt"), disk + "/big.dat"});
    // Unmounted before the comparisons: a failing one returns at once, and the temporary folder
    // cannot be removed while a disk is mounted in it.
    QProcess::execute("umount", {disk});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.endsWith(reason + u'\n'), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCommandConvert)
#include "test_command_convert.moc"
