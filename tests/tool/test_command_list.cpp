// vopralis-tool list on real files: the question list under the title the editor would give.

#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "tool_process.h"

using namespace vopralis::testing;

namespace {

// Copies a sample test under various names, runs the list command on it and compares the written
// file byte for byte with a text built here from the expected title and the two questions of the
// sample. The title comes from the input's name unless --title gives one. Refused calls must leave
// their folder empty.
QByteArray listBytes(const QString& title) {
    const QString text =
        title + QStringLiteral("\r\n1. Столица России?\r\n2. Сколько будет 2+2?\r\n");
    return vopralis::ToAnsi(text).value();
}

}  // namespace

class TestCommandList : public QObject {
    Q_OBJECT
private slots:
    void writesTheList_data();
    void writesTheList();
    void refusesWhatCannotBeWritten();
};

void TestCommandList::writesTheList_data() {
    QTest::addColumn<QString>("input");  // a copy of sample.txt under this name
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("title");
    QTest::newRow("title from the name") << "Геометрия.txt" << QStringList{} << "Геометрия";
    QTest::newRow("scrambled input, plain list") << "Геометрия.dat" << QStringList{} << "Геометрия";
    // The name without its extension has 31 characters; the title keeps the first 25 and ends with
    // a full stop, 26 in all.
    QTest::newRow("long name cut as the title field cuts it")
        << "Контрольная работа по геометрии.txt" << QStringList{} << "Контрольная работа по гео.";
    QTest::newRow("title given") << "a.txt" << QStringList{"--title", "Вопросы 7 класса"}
                                 << "Вопросы 7 класса";
    // A name of three letters without an extension leaves no title, and the list then starts with
    // an empty line.
    QTest::newRow("empty title") << "abc" << QStringList{} << "";
}

void TestCommandList::writesTheList() {
    QFETCH(QString, input);
    QFETCH(QStringList, options);
    QFETCH(QString, title);
    QTemporaryDir dir;
    // "abc" does not end in txt, so it too gets the coded sample: the content, not the extension,
    // must tell the tool how to read it.
    const QString variantSource =
        input.endsWith(QLatin1String("txt")) ? "files/sample.txt" : "files/sample.dat";
    QVERIFY(QFile::copy(dataFile(variantSource), dir.filePath(input)));
    const ToolRun run =
        runTool(QStringList{"list"} + options + QStringList{input, "list.dat"}, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The list is plain text even though its name ends in .dat.
    QCOMPARE(fileBytes(dir.filePath("list.dat")), listBytes(title));
}

void TestCommandList::refusesWhatCannotBeWritten() {
    QTemporaryDir dir;
    const QString sample = dataFile("files/sample.txt");
    // The sign has no place in Windows-1251, so the title is refused as a bad call, code 64.
    ToolRun run = runTool({"list", "--title", "Тест ☺", sample, "list.txt"}, dir.path());
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.err, QStringLiteral("vopralis-tool: название «Тест ☺» содержит символы, которые "
                                     "нельзя записать в кодировке Windows-1251\n"));
    run = runTool({"list", sample, "none/list.txt"}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("none/list.txt: ошибка: "), qPrintable(run.err));
    run = runTool({"list", dataFile("files/six_fields.txt"), "list.txt"}, dir.path());
    QCOMPARE(run.exitCode, 2);
    // One look at the end covers all three runs, since they share the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

QTEST_GUILESS_MAIN(TestCommandList)
#include "test_command_list.moc"
