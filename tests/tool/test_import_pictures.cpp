// vopralis-tool import of Moodle XML with pictures, run as a real process: pictures decoded
// in the helper only (an SVG with text included), none left behind when no test is written,
// and the helper run only from beside the tool or the package's folder; and slow pictures,
// imported or printed, within one budget of time.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/hostile_files.h"
#include "tests/support/moodle_pictures.h"
#include "tool_process.h"

using namespace vopralis::testing;

namespace {

const QByteArray kSvgWithText =
    "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'>"
    "<rect width='60' height='20' fill='white'/><text x='2' y='15'>Текст</text></svg>";

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

}  // namespace

class TestImportPictures : public QObject {
    Q_OBJECT

private slots:
    // Qt's font database is the helper's affair: the tool neither aborts nor warns.
    void svgWithTextIsImported() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        QVERIFY(
            writeBytes(dir.filePath("q.xml"), MoodleWithPictures({{"word.svg", kSvgWithText}})));
        const ToolRun run = runTool(
            {"import", "--format", "moodle", "--pictures", "p", "q.xml", "t.txt"}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains(u"QFontDatabase"), qPrintable(run.err));
        QCOMPARE(filesIn(dir.filePath("p")), QStringList{"word.bmp"});
        QVERIFY(fileBytes(dir.filePath("t.txt")).contains("word.bmp"));
    }

    // A hundred slow pictures cost the budget of the whole import, not a hundred times the
    // helper's time (here 30 s): those after it are taken without their picture, with a note.
    void slowPicturesStopAtTheBudget() {
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", "300");
        qputenv("VOPRALIS_PICTURE_BUDGET_MS", "1000");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        const QByteArray slow = RepeatedScanJpeg(2048, 10000);
        QList<std::pair<QByteArray, QByteArray>> pictures;
        for (int i = 1; i <= 100; ++i)
            pictures.append({"slow" + QByteArray::number(i) + ".jpg", slow});
        QVERIFY(writeBytes(dir.filePath("q.xml"), MoodleWithPictures(pictures)));
        QElapsedTimer clock;
        clock.start();
        const ToolRun run = runTool(
            {"import", "--format", "moodle", "--pictures", "p", "q.xml", "t.txt"}, dir.path());
        const qint64 took = clock.elapsed();
        qunsetenv("VOPRALIS_PICTURE_TIMEOUT_MS");
        qunsetenv("VOPRALIS_PICTURE_BUDGET_MS");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        const QString report = run.out + run.err;
        QVERIFY2(
            report.contains(u"рисунок «slow1.jpg» не загружен: рисунок читается слишком долго"),
            qPrintable(report));
        QVERIFY2(report.contains(
                     u"рисунок «slow100.jpg» не загружен: чтение рисунков заняло больше 1 с"),
                 qPrintable(report));
        QCOMPARE(filesIn(dir.filePath("p")), QStringList());
        QVERIFY(fileBytes(dir.filePath("t.txt")).size() > 0);
    }

    // Printing waits on slow pictures no longer than the budget either: the rest are named.
    void printOfSlowPicturesStopsAtTheBudget() {
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", "300");
        qputenv("VOPRALIS_PICTURE_BUDGET_MS", "1000");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        const QByteArray slow = RepeatedScanJpeg(2048, 10000);
        QByteArray test = "100 10 90 70 50\r\n";
        for (int i = 1; i <= 100; ++i) {
            const QByteArray name = "slow" + QByteArray::number(i) + ".jpg";
            QVERIFY(writeBytes(dir.filePath("p/" + QString::fromLatin1(name)), slow));
            test += "Q" + QByteArray::number(i) + "\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n" + name + "\r\n";
        }
        QVERIFY(writeBytes(dir.filePath("t.txt"), test));
        QElapsedTimer clock;
        clock.start();
        const ToolRun run = runTool({"print", "--pictures", "p", "t.txt", "t.pdf"}, dir.path());
        const qint64 took = clock.elapsed();
        qunsetenv("VOPRALIS_PICTURE_TIMEOUT_MS");
        qunsetenv("VOPRALIS_PICTURE_BUDGET_MS");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        QVERIFY2(run.err.contains(u"Рисунок «slow100.jpg» не загружен: чтение рисунков заняло "
                                  u"больше 1 с"),
                 qPrintable(run.err));
        QVERIFY(fileBytes(dir.filePath("t.pdf")).startsWith("%PDF-"));
    }

    // No test written, no picture left: the pictures written so far are taken back.
    void noTestNoPictures() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        QVERIFY(QDir(dir.path()).mkdir("t.txt"));  // the output cannot be written
        QVERIFY(writeBytes(dir.filePath("q.xml"),
                           MoodleWithPictures({{"a.svg", kSvgWithText}, {"b.svg", kSvgWithText}})));
        const ToolRun run = runTool(
            {"import", "--format", "moodle", "--pictures", "p", "q.xml", "t.txt"}, dir.path());
        QVERIFY(run.exitCode != 0);
        QCOMPARE(filesIn(dir.filePath("p")), QStringList());
    }

    // A tool copied alone runs no helper of the build's: it finds none beside it, says so for
    // the picture, and still writes the test.
    void aToolCopiedAloneRunsNoHelperOfTheBuild() {
        if (QFile::exists(QStringLiteral("/usr/lib/vopralis/vopralis-picture")))
            QSKIP("the package is installed here: its helper is the one to run");
        QTemporaryDir dir;
        const QString tool = dir.filePath("vopralis-tool");
        QVERIFY(QFile::copy(toolProgram(), tool));
        QVERIFY(QDir(dir.path()).mkdir("p"));
        QVERIFY(
            writeBytes(dir.filePath("q.xml"), MoodleWithPictures({{"word.svg", kSvgWithText}})));
        const ToolRun run =
            runTool({"import", "--format", "moodle", "--pictures", "p", "q.xml", "t.txt"},
                    dir.path(), tool);
        QVERIFY2(run.out.contains(u"не найдена программа vopralis-picture для чтения рисунков"),
                 qPrintable(run.out));
        QCOMPARE(filesIn(dir.filePath("p")), QStringList());
        QVERIFY(QFile::exists(dir.filePath("t.txt")));
    }
};

QTEST_MAIN(TestImportPictures)
#include "test_import_pictures.moc"
