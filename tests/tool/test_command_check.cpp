// vopralis-tool check on real files: the exact lines, the exit codes, a damaged file among
// good ones, and the pictures folder beside the program.

#include <QTemporaryDir>
#include <QTest>

#include "tool_process.h"

using namespace vopralis::testing;

// Compares the tool's output lines and exit code with what each set of files should give. In the
// expected results the code is 0 when there are at most warnings, 1 when a test has an error, and
// 2 when a file is missing or damaged.
class TestCommandCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void check_data();
    void check();
    void namesAreKeptAsGiven();
    void picturesBesideTheProgramByDefault();

private:
    QString m_pictures;
};

// The pictures folder that check() and namesAreKeptAsGiven() pass explicitly; the last test leaves
// the option out.
void TestCommandCheck::initTestCase() { m_pictures = dataFile(QStringLiteral("pictures")); }

void TestCommandCheck::check_data() {
    QTest::addColumn<QStringList>("files");  // under tests/data, run from there
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // The file asks for 3 questions and holds 2. The remark on the whole test comes first, then
    // those on its questions, and the lines must match in this order.
    const QStringList warnings = {
        "tool/warnings.txt: предупреждение: «Задавать вопросов» (3) больше, чем вопросов в тесте "
        "(2)",
        "tool/warnings.txt: вопрос 1: предупреждение: ответ 5 пуст"};
    const QStringList errors = {
        "tool/errors.txt: предупреждение: «Время» равно 0",
        "tool/errors.txt: вопрос 1: ошибка: не отмечен правильный ответ",
        "tool/errors.txt: вопрос 1: ошибка: рисунка «missing.bmp» нет в папке рисунков",
        "tool/errors.txt: вопрос 2: предупреждение: ответ 3 совпадает с ответом 1",
        "tool/errors.txt: вопрос 2: предупреждение: ответ 4 пуст"};
    const QString damaged =
        "files/six_fields.txt: ошибка: файл повреждён (строка 1): В заголовке теста больше пяти "
        "полей";

    // A test without remarks prints nothing, not even its name.
    QTest::newRow("clean") << QStringList{"tool/clean.txt"} << 0 << QStringList{};
    QTest::newRow("warnings only") << QStringList{"tool/warnings.txt"} << 0 << warnings;
    QTest::newRow("errors") << QStringList{"tool/errors.txt"} << 1 << errors;
    // Only the later question is reported, with the number of the earlier one it repeats.
    QTest::newRow("the same question twice")
        << QStringList{"tool/same_texts.txt"} << 0
        << QStringList{
               "tool/same_texts.txt: вопрос 2: предупреждение: текст вопроса совпадает с "
               "текстом вопроса 1"};
    // A damaged file does not end the run: the lines of errors.txt are expected after it, in the
    // order the files were given. The code is 2, though errors.txt alone gives 1.
    QTest::newRow("damaged among good ones")
        << QStringList{"tool/warnings.txt", "files/six_fields.txt", "tool/errors.txt",
                       "tool/clean.txt"}
        << 2 << (warnings + QStringList{damaged} + errors);
    QTest::newRow("damaged far into the file")
        << QStringList{"files/101_records.txt"} << 2
        << QStringList{
               "files/101_records.txt: ошибка: файл повреждён (строка 702): В файле "
               "больше 100 вопросов: редактор вмещает не более 100, и при сохранении "
               "лишние пропали бы"};
    // Both rows below share this text, since only the file name in front of it differs. The limits
    // quoted are those of a signed 32-bit integer.
    const QString notATest =
        ": ошибка: файл повреждён (строка 1): В заголовке теста поле 1 не целое число от "
        "-2147483648 до 2147483647: первая строка теста — пять целых чисел через пробел, "
        "например «10 45 90 75 60»; похоже, это не файл теста";
    // The field is not quoted back: in a coded file it would be bytes undone by the coding.
    QTest::newRow("a letter, not a test")
        << QStringList{"tool/not_a_test.txt"} << 2 << QStringList{"tool/not_a_test.txt" + notATest};
    QTest::newRow("bytes, not a coded test")
        << QStringList{"tool/not_a_test.dat"} << 2 << QStringList{"tool/not_a_test.dat" + notATest};
    // The readable file beside the missing one adds no line, and the missing one alone brings the
    // code to 2.
    QTest::newRow("missing file")
        << QStringList{"tool/clean.txt", "tool/none.txt"} << 2
        << QStringList{
               "tool/none.txt: ошибка: Не удается открыть файл «tool/none.txt»: Файл или "
               "каталог не существует"};
    // The expected lines name a question and its picture, so the file has to be decoded and then
    // checked like a plain one. The missing picture is an error, hence 1.
    QTest::newRow("scrambled")
        << QStringList{"files/sample.dat"} << 1
        << QStringList{
               "files/sample.dat: предупреждение: «Задавать вопросов» (10) больше, чем "
               "вопросов в тесте (2)",
               "files/sample.dat: вопрос 1: ошибка: рисунка «map.bmp» нет в папке "
               "рисунков"};
}

// The lines are compared before the code because QCOMPARE leaves the function at the first
// mismatch, and differing text says more than a differing number. The empty error stream means
// that even lines about errors belong to the normal output.
void TestCommandCheck::check() {
    QFETCH(QStringList, files);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    const ToolRun run =
        runTool(QStringList{"check", "--pictures", m_pictures} + files, dataFile(QString()));
    QCOMPARE(run.outLines(), lines);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, exitCode);
}

// Gives one file under three spellings in a single run. Each must come back as typed, neither
// normalised nor merged, so two remarks for each of three names make six lines. The name holds
// spaces and Cyrillic letters, and the pictures option is joined with "=" here, where check()
// passes it as two arguments.
void TestCommandCheck::namesAreKeptAsGiven() {
    QTemporaryDir dir;
    const QString name = QStringLiteral("Тест по геометрии.txt");
    QVERIFY(QFile::copy(dataFile(QStringLiteral("tool/warnings.txt")), dir.filePath(name)));
    const QString absolute = dir.filePath(name);
    const ToolRun run =
        runTool({"check", "--pictures=" + m_pictures, name, "./" + name, absolute}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QStringList expected;
    for (const QString& given : {name, "./" + name, absolute})
        expected << given +
                        ": предупреждение: «Задавать вопросов» (3) больше, чем вопросов в "
                        "тесте (2)"
                 << given + ": вопрос 1: предупреждение: ответ 5 пуст";
    QCOMPARE(run.outLines(), expected);
}

// Runs the same test twice without the pictures option, before and after the picture is put in
// place. Nothing else changes between the runs, so the picture alone must account for the change
// from 1 to 0.
void TestCommandCheck::picturesBesideTheProgramByDefault() {
    // A program folder of its own: the tool with a Picture folder beside it.
    QTemporaryDir dir;
    const QString program = dir.filePath("vopralis-tool");
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(toolProgram(), program));
    QVERIFY(QDir(dir.path()).mkdir("Picture"));
    // The test file stays in the data folder, away from the copied program, so a picture found in
    // the second run comes from the program's side.
    const QStringList test = {dataFile(QStringLiteral("tool/clean.txt"))};
    const QString missing = test[0] +
                            ": вопрос 1: ошибка: рисунка «picture.bmp» нет в папке "
                            "рисунков";
    // The Picture folder exists but is still empty, so the picture must be reported missing.
    ToolRun run = runTool(QStringList{"check"} + test, {}, program);
    QCOMPARE(run.outLines(), QStringList{missing});
    QCOMPARE(run.exitCode, 1);

    QVERIFY(QFile::copy(dataFile(QStringLiteral("pictures/picture.bmp")),
                        dir.filePath("Picture/picture.bmp")));
    run = runTool(QStringList{"check"} + test, {}, program);
    QCOMPARE(run.outLines(), QStringList{});
    QCOMPARE(run.exitCode, 0);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCommandCheck)
#include "test_command_check.moc"
