// vopralis-tool results as a real process against a classroom's results folder, with its CSV
// read back as a spreadsheet program reads it.

#include <QTemporaryDir>
#include <QTest>

#include "result_fixtures.h"
#include "tool_process.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Splits CSV text by the rules of RFC 4180 with semicolons: quoted fields may hold ";", '"'
// (doubled) and line breaks.
QList<QStringList> parseCsv(const QString& text, bool* wellFormed) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u';') {
            row << field;
            field.clear();
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text.at(i + 1) != u'\n') *wellFormed = false;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else if (c == u'\n' || c == u'"') {
            *wellFormed = false;  // a bare line feed or a stray quote
        } else {
            field += c;
        }
    }
    if (quoted || !field.isEmpty() || !row.isEmpty()) *wellFormed = false;
    return rows;
}

}  // namespace

class TestCommandResults : public QObject {
    Q_OBJECT
private slots:
    void printsOneLineAnAttempt();
    void writesCsvForSpreadsheets();
    void neverWritesOverAResult();
    void aFolderThatIsNotThere();
    void helpLine();
};

void TestCommandResults::printsOneLineAnAttempt() {
    ResultFolders folders;
    QVERIFY(folders.writeClassroom());
    const ToolRun run = runTool({"results", "--tests", folders.tests(), "Results"}, folders.root());
    QCOMPARE(run.exitCode, 1);  // some files could not be read
    QCOMPARE(
        run.outLines(),
        (QStringList{
            "5 «А»\tКузнецов Иван\tИстория\t25.12.2026 09:33\t5 из 5\t100 %\t5\tтест "
            "изменён после попытки",
            "5 «Б»\tАндреев Олег\tПриродоведение\t25.12.2026 09:31\t7 из 10\t70 %\t4\tвремя "
            "вышло",
            "5 «Б»\tИванова Мария\tПриродоведение\t25.12.2026 09:30\t9 из 10\t90 %\t5\t",
            "5 «Б»\tСидорова Анна\tПриродоведение\t25.12.2026 09:32\t3 из 10\t30 %\t2\tпрервано",
            "10 «А»\tПетров Пётр\tМатематика\t25.12.2026 10:30\t2 из 4\t50 %\t3\t",
        }));
    QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{
                 "Results/f-damaged.json: ошибка: это не файл результата: в нём нет данных JSON",
                 "Results/g-foreign.json: ошибка: это не файл результата тестирования",
                 "Results/h-too-large.json: ошибка: файл слишком велик для результата (1048577 "
                 "байт, а результат не бывает больше 1048576 байт)",
                 "Results/i-link.json: ошибка: это символическая ссылка",
                 "Results/j-fifo.json: ошибка: это не обычный файл",
             }));
}

void TestCommandResults::writesCsvForSpreadsheets() {
    ResultFolders folders;
    const QString test = QStringLiteral("Природоведение.dat");
    QVERIFY(folders.writeTest(test, TestBytes(test)));
    // Texts a pupil could type to break a table or slip a formula in.
    QVERIFY(folders.writeAttempt(
        "a.json", MakeAttempt("5 \"Б\"; вторая смена", "=1+2", test, TestBytes(test), 4, 3)));
    QVERIFY(folders.writeAttempt("b.json", MakeAttempt("5 «Б»", "@Иванова", test, TestBytes(test),
                                                       4, 1, AttemptState::Running)));
    const ToolRun run =
        runTool({"results", "--csv", "итоги.csv", "--tests", folders.tests(), folders.results()},
                folders.root());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines().size(), 2);
    const QByteArray bytes = fileBytes(folders.root() + QStringLiteral("/итоги.csv"));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    bool wellFormed = false;
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)), &wellFormed);
    QVERIFY(wellFormed);
    const QList<QStringList> expected{
        {"Класс", "Фамилия, имя", "Тест", "Файл теста", "Дата", "Правильных", "Вопросов", "Процент",
         "Оценка", "Примечание"},
        {"5 \"Б\"; вторая смена", "'=1+2", "Природоведение", test, "25.12.2026 09:30", "3", "4",
         "75", "4", ""},
        {"5 «Б»", "'@Иванова", "Природоведение", test, "25.12.2026 09:30", "1", "4", "25", "2",
         "прервано"},
    };
    QCOMPARE(rows, expected);
}

void TestCommandResults::neverWritesOverAResult() {
    ResultFolders folders;
    const QString test = QStringLiteral("Математика.txt");
    QVERIFY(folders.writeAttempt("a.json", MakeAttempt("7", "Белов Юрий", test, {}, 2, 2)));
    const QByteArray before = fileBytes(folders.resultPath("a.json"));
    const ToolRun run = runTool({"results", "--csv", "Results/a.json", "Results"}, folders.root());
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("vopralis-tool: ВЫХОД «Results/a.json» — файл результата "
                                     "ученика: он был бы заменён таблицей\n"));
    QCOMPARE(fileBytes(folders.resultPath("a.json")), before);
}

void TestCommandResults::aFolderThatIsNotThere() {
    QTemporaryDir dir;
    const ToolRun run = runTool({"results", "--csv", "out.csv", "нет папки"}, dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("нет папки: ошибка: такой папки нет\n"
                                     "out.csv: ошибка: таблица не записана, потому что не все "
                                     "папки прочитаны\n"));
    QVERIFY(!QFile::exists(dir.filePath("out.csv")));
}

void TestCommandResults::helpLine() {
    const ToolRun run = runTool({"--help"});
    QVERIFY2(run.out.contains(QStringLiteral(
                 "  results   Результаты учеников из папок результатов, по строке на попытку\n")),
             qPrintable(run.out));
    const ToolRun own = runTool({"results", "--help"});
    QCOMPARE(own.outLines().value(0),
             QStringLiteral("Использование: vopralis-tool results [--csv ВЫХОД] [--tests ПАПКА] "
                            "ПАПКА..."));
}

QTEST_GUILESS_MAIN(TestCommandResults)
#include "test_command_results.moc"
