// vopralis-tool import of Moodle XML with pictures, run as a real process: pictures decoded
// in the helper only (an SVG with text included), none left behind when no test is written,
// and the helper run only from beside the tool or the package's folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tool_process.h"

using namespace vopralis::testing;

namespace {

// A Moodle XML file of one question a picture, each embedded under its name.
QByteArray moodleWithPictures(const QList<std::pair<QByteArray, QByteArray>>& pictures) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const auto& [name, bytes] : pictures)
        xml += "<question type=\"multichoice\"><name><text>" + name +
               "</text></name><questiontext format=\"html\"><text><![CDATA[<p>Что это?</p>"
               "<img src=\"@@PLUGINFILE@@/" +
               name + "\">]]></text><file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" +
               bytes.toBase64() +
               "</file></questiontext><single>true</single>"
               "<answer fraction=\"100\" format=\"html\"><text>да</text></answer>"
               "<answer fraction=\"0\" format=\"html\"><text>нет</text></answer></question>\n";
    return xml + "</quiz>\n";
}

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
            writeBytes(dir.filePath("q.xml"), moodleWithPictures({{"word.svg", kSvgWithText}})));
        const ToolRun run = runTool(
            {"import", "--format", "moodle", "--pictures", "p", "q.xml", "t.txt"}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains(u"QFontDatabase"), qPrintable(run.err));
        QCOMPARE(filesIn(dir.filePath("p")), QStringList{"word.bmp"});
        QVERIFY(fileBytes(dir.filePath("t.txt")).contains("word.bmp"));
    }

    // No test written, no picture left: the pictures written so far are taken back.
    void noTestNoPictures() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("p"));
        QVERIFY(QDir(dir.path()).mkdir("t.txt"));  // the output cannot be written
        QVERIFY(writeBytes(dir.filePath("q.xml"),
                           moodleWithPictures({{"a.svg", kSvgWithText}, {"b.svg", kSvgWithText}})));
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
            writeBytes(dir.filePath("q.xml"), moodleWithPictures({{"word.svg", kSvgWithText}})));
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
