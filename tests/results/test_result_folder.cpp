// Reading a classroom's results folder: every kind of file a shared folder may hold.

#include <QtTest>
#include <atomic>

#include "result_fixtures.h"
#include "results/attempt_table.h"
#include "results/result_folder.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Builds real folders of results and tests, reads them back through ReadResultFolders and checks
// both lists it returns: the attempts, sorted and matched against their tests, and the entries it
// could not take, with kind and reason. Attempts are compared as the texts of their table cells,
// so the order of the rows and their wording are checked together. Each case makes folders of its
// own, so none depends on another having run.
QStringList rowOf(const ReadAttempt& attempt) {
    QStringList cells;
    for (int column = 0; column < AttemptColumnCount; ++column)
        cells << AttemptCell(attempt, AttemptColumn(column));
    return cells;
}

}  // namespace

class TestResultFolder : public QObject {
    Q_OBJECT
private slots:
    void readsTheAttemptsInTheTeachersOrder();
    void listsWhatItCannotRead_data();
    void listsWhatItCannotRead();
    void takesOnlyPlainTestNames_data();
    void takesOnlyPlainTestNames();
    void readsSeveralFolders();
    void stopsWhenCancelled();
    void resultsLieBesideTheTests();
};

void TestResultFolder::readsTheAttemptsInTheTeachersOrder() {
    ResultFolders folders;
    QVERIFY(folders.writeClassroom());
    const ResultReading reading = ReadResultFolders({folders.results()}, folders.tests());
    QList<QStringList> rows;
    for (const ReadAttempt& attempt : reading.attempts) rows << rowOf(attempt);
    // Classes go by number, not as text, or "10 «А»" would come before "5 «А»". Within 5 «Б» the
    // names decide, not the times: 09:31, 09:30, 09:32.
    const QList<QStringList> expected{
        {"5 «А»", "Кузнецов Иван", "История", "25.12.2026 09:33", "5 из 5", "100 %", "5",
         "тест изменён после попытки"},
        {"5 «Б»", "Андреев Олег", "Природоведение", "25.12.2026 09:31", "7 из 10", "70 %", "4",
         "время вышло"},
        {"5 «Б»", "Иванова Мария", "Природоведение", "25.12.2026 09:30", "9 из 10", "90 %", "5",
         ""},
        {"5 «Б»", "Сидорова Анна", "Природоведение", "25.12.2026 09:32", "3 из 10", "30 %", "2",
         "прервано"},
        {"10 «А»", "Петров Пётр", "Математика", "25.12.2026 10:30", "2 из 4", "50 %", "3", ""},
    };
    QCOMPARE(rows, expected);
    // The row shows only an empty note for this pupil, so the match itself is checked here.
    QCOMPARE(reading.attempts.at(2).test, TestMatch::Same);
    QCOMPARE(reading.attempts.at(2).fileName, folders.resultPath("a-finished.json"));
}

void TestResultFolder::listsWhatItCannotRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("half a file") << "f-damaged.json" << int(UnreadResult::Kind::Damaged)
                                 << "это не файл результата: в нём нет данных JSON";
    QTest::newRow("foreign JSON") << "g-foreign.json" << int(UnreadResult::Kind::Damaged)
                                  << "это не файл результата тестирования";
    // One byte over the limit: 1048576 + 1 = 1048577. The reason names both numbers.
    QTest::newRow("too large") << "h-too-large.json" << int(UnreadResult::Kind::Unopened)
                               << "файл слишком велик для результата (1048577 байт, а "
                                  "результат не бывает больше 1048576 байт)";
    QTest::newRow("link") << "i-link.json" << int(UnreadResult::Kind::Skipped)
                          << "это символическая ссылка";
    // Opening a FIFO for reading normally blocks until a writer turns up, so a reader that simply
    // opened it would hang here instead of failing.
    QTest::newRow("FIFO, read without waiting")
        << "j-fifo.json" << int(UnreadResult::Kind::Skipped) << "это не обычный файл";
}

void TestResultFolder::listsWhatItCannotRead() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    ResultFolders folders;
    QVERIFY(folders.writeClassroom());
    const ResultReading reading = ReadResultFolders({folders.results()}, folders.tests());
    // Every row reads the whole classroom again, so the counts show that the bad entries neither
    // hide a good attempt nor go missing from the list themselves.
    QCOMPARE(reading.attempts.size(), 5);
    QCOMPARE(reading.unread.size(), 5);
    // Looked up by full path, so the order of the unread list is not part of what is checked. The
    // end check below has to come before found is dereferenced.
    const auto found = std::find_if(
        reading.unread.cbegin(), reading.unread.cend(),
        [&](const UnreadResult& unread) { return unread.fileName == folders.resultPath(name); });
    QVERIFY(found != reading.unread.cend());
    QCOMPARE(int(found->kind), kind);
    QCOMPARE(found->reason, reason);
}

void TestResultFolder::takesOnlyPlainTestNames_data() {
    QTest::addColumn<QString>("testName");  // as the result file names its test
    QTest::addColumn<int>("match");
    QTest::newRow("unchanged") << "Природоведение.dat" << int(TestMatch::Same);
    QTest::newRow("not in the folder") << "Нет такого.dat" << int(TestMatch::Missing);
    // The name comes from the result file, so it must not lead to a file outside the tests folder.
    // Unchecked, rather than Missing, says that no comparison was made.
    QTest::newRow("climbing out") << "../Answer/Природоведение.dat" << int(TestMatch::Unchecked);
    // Reading this device never comes to an end, so comparing its content would not return.
    QTest::newRow("absolute") << "/dev/zero" << int(TestMatch::Unchecked);
    // Has no slash and still names a directory, so looking for slashes alone would not be enough.
    QTest::newRow("the folder itself") << ".." << int(TestMatch::Unchecked);
}

void TestResultFolder::takesOnlyPlainTestNames() {
    QFETCH(QString, testName);
    QFETCH(int, match);
    ResultFolders folders;
    const QString test = QStringLiteral("Природоведение.dat");
    QVERIFY(folders.writeTest(test, TestBytes(test)));
    // The record is made from the bytes of the test that lies in the folder, and only the name is
    // replaced afterwards. Whatever differs between the rows therefore comes from the name alone.
    AttemptRecord record = MakeAttempt("5 «Б»", "Иванова Мария", test, TestBytes(test), 2, 1);
    record.testFileName = testName;
    QVERIFY(folders.writeAttempt("attempt.json", record));
    const ResultReading reading = ReadResultFolders({folders.results()}, folders.tests());
    QCOMPARE(reading.attempts.size(), 1);
    QCOMPARE(int(reading.attempts.at(0).test), match);
}

void TestResultFolder::readsSeveralFolders() {
    ResultFolders first;
    ResultFolders second;
    const QString test = QStringLiteral("Математика.txt");
    QVERIFY(first.writeAttempt("a.json", MakeAttempt("7 «В»", "Белов Юрий", test, {}, 2, 2)));
    // The same file name in both folders must not make one attempt replace the other. Class 6 lies
    // in the second folder but is expected first, so the sorting runs across folders rather than
    // within each.
    QVERIFY(second.writeAttempt("a.json", MakeAttempt("6 «В»", "Белова Яна", test, {}, 2, 1)));
    // Placed between the two good folders: the reading has to report it and still go on to the one
    // after it.
    const QString missing = first.root() + QStringLiteral("/нет такой");
    const ResultReading reading =
        ReadResultFolders({first.results(), missing, second.results()}, first.tests());
    QCOMPARE(reading.attempts.size(), 2);
    QCOMPARE(reading.attempts.at(0).record.pupilName, QStringLiteral("Белова Яна"));
    QCOMPARE(reading.unread.size(), 1);
    QCOMPARE(reading.unread.at(0).fileName, missing);
    QCOMPARE(reading.unread.at(0).kind, UnreadResult::Kind::Folder);
    QCOMPARE(reading.unread.at(0).reason, QStringLiteral("такой папки нет"));
    // An empty name is no folder, not the current one.
    const ResultReading none = ReadResultFolders({QString()}, first.tests());
    QVERIFY(none.attempts.isEmpty());
    // value(0) gives a default entry when the list is empty, so a missing report fails the
    // comparison instead of reading past the end.
    QCOMPARE(none.unread.value(0).reason, QStringLiteral("папка не указана"));
}

void TestResultFolder::stopsWhenCancelled() {
    ResultFolders folders;
    QVERIFY(folders.writeClassroom());
    // Set before the reading starts, so the outcome does not hang on timing. What was not read
    // because of the cancel is not reported as unread either.
    const std::atomic_bool cancel{true};
    const ResultReading reading = ReadResultFolders({folders.results()}, folders.tests(), &cancel);
    QVERIFY(reading.attempts.isEmpty());
    QVERIFY(reading.unread.isEmpty());
}

void TestResultFolder::resultsLieBesideTheTests() {
    QCOMPARE(ResultsFolderBeside("/home/t/Vopralis/Answer"),
             QStringLiteral("/home/t/Vopralis/Results"));
    // Cutting only at the last slash would take Answer itself for the parent here and give
    // /home/t/Vopralis/Answer/Results.
    QCOMPARE(ResultsFolderBeside("/home/t/Vopralis/Answer/"),
             QStringLiteral("/home/t/Vopralis/Results"));
}

QTEST_GUILESS_MAIN(TestResultFolder)
#include "test_result_folder.moc"
