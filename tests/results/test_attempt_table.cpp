// The texts every view of the results shares: CSV fields, the shown texts, the shares of
// right answers per question.

#include <QtTest>

#include "result_fixtures.h"
#include "results/attempt_table.h"
#include "results/csv_text.h"
#include "results/question_shares.h"

using namespace vopralis;
using namespace vopralis::testing;

// Pins down the text that leaves the program: how one CSV field is quoted and guarded, how fields
// become a document, how an attempt becomes a row, and how attempts are summed up per question.
// The cases build on each other, so a broken field rule also shows up in the document and the
// attempt row. Attempts are built in memory and handed over by pointer, and no case reads a file.
class TestAttemptTable : public QObject {
    Q_OBJECT
private slots:
    void csvFields_data();
    void csvFields();
    void csvDocumentForSpreadsheets();
    void attemptsAsCsv();
    void controlCharactersAreShownAsSpaces();
    void sharesOfRightAnswers();
};

void TestAttemptTable::csvFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Иванова Мария"
                           << "Иванова Мария";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma stays bare") << "Фамилия, имя"
                                      << "Фамилия, имя";
    QTest::newRow("semicolon") << "5;Б"
                               << "\"5;Б\"";
    // Each inner quote is doubled and the whole field wrapped: 5 "Б" has two quotes, so it gains
    // two more inside and a pair around it.
    QTest::newRow("quote") << "5 \"Б\""
                           << "\"5 \"\"Б\"\"\"";
    QTest::newRow("line break") << "а\nб"
                                << "\"а\nб\"";
    // The leading = gets an apostrophe so that a spreadsheet takes the field as text. The inner
    // quotes then force quoting, and the apostrophe ends up inside the outer quotes.
    QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                             << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus") << "+1"
                          << "'+1";
    QTest::newRow("minus") << "-2+3"
                           << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    // The tab itself is what gets guarded here: the = is only the second character, and a sign
    // further in, as in a=b, is left bare.
    QTest::newRow("tab first") << "\t=1"
                               << "'\t=1";
    QTest::newRow("formula sign inside") << "a=b"
                                         << "a=b";
}

void TestAttemptTable::csvFields() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text), field);
}

void TestAttemptTable::csvDocumentForSpreadsheets() {
    QCOMPARE(CsvDocument({{"Класс", "Оценка"}, {"5;Б", "5"}}),
             QByteArray("\xEF\xBB\xBF") + QStringLiteral("Класс;Оценка\r\n\"5;Б\";5\r\n").toUtf8());
}

void TestAttemptTable::attemptsAsCsv() {
    ReadAttempt attempt{
        "a.json",
        MakeAttempt("5 «Б»", "=Иванова", "Природоведение.dat", {}, 10, 7, AttemptState::Running),
        TestMatch::Changed};
    // Drops the three bytes of the UTF-8 byte order mark, which the document case compares.
    const QString text = QString::fromUtf8(AttemptsCsv({&attempt}).mid(3));
    QCOMPARE(text, QStringLiteral("Класс;Фамилия, имя;Тест;Файл теста;Дата;Правильных;Вопросов;"
                                  "Процент;Оценка;Примечание\r\n"
                                  "5 «Б»;'=Иванова;Природоведение;Природоведение.dat;25.12.2026 "
                                  "09:30;7;10;70;4;прервано, тест изменён после попытки\r\n"));
}

void TestAttemptTable::controlCharactersAreShownAsSpaces() {
    // Each control character turns into exactly one space. Only the escape byte itself goes, so
    // the printable [2J after it stays.
    QCOMPARE(ShownText(QStringLiteral("Ива\x1B[2Jнова\tМария\nX\u2028Y")),
             QStringLiteral("Ива [2Jнова Мария X Y"));
}

void TestAttemptTable::sharesOfRightAnswers() {
    const QString test = QStringLiteral("Природоведение.dat");
    // Questions 1-4: the finished attempt has 1 and 2 right, the time-up one 1 right, 2 and
    // 3 wrong and 4 unanswered, the interrupted one 1 right and the rest not reached.
    AttemptRecord finished = MakeAttempt("5", "А", test, {}, 4, 2);
    AttemptRecord timeUp = MakeAttempt("5", "Б", test, {}, 4, 1, AttemptState::TimeUp);
    timeUp.questions[3].chosen = 0;
    AttemptRecord cut = MakeAttempt("5", "В", test, {}, 4, 1, AttemptState::Running);
    // A choice of 0 in a running attempt means not reached, so it is left out of the asked count.
    // Question 2 is therefore 1 of 2, not 1 of 3, while the time-up attempt's unanswered question
    // 4 still counts as asked.
    for (int i = 1; i < 4; ++i) cut.questions[i].chosen = 0;
    // The test was changed under the last one: question 4 has another text.
    cut.questions[3].text = QStringLiteral("Новый вопрос?");
    // Without a choice this question would count as not reached, and the row for the new text
    // would be missing.
    cut.questions[3].chosen = 1;
    cut.questions[3].right = true;
    QList<QStringList> rows;
    for (const QuestionShare& share : ShareOfRightAnswers({&finished, &timeUp, &cut}))
        rows << QStringList{QString::number(share.number), share.text, QString::number(share.right),
                            QString::number(share.asked), QString::number(share.percent())};
    const QList<QStringList> expected{
        {"1", "Вопрос 1?", "3", "3", "100"},     {"2", "Вопрос 2?", "1", "2", "50"},
        {"3", "Вопрос 3?", "0", "2", "0"},       {"4", "Вопрос 4?", "0", "2", "0"},
        {"4", "Новый вопрос?", "1", "1", "100"},
    };
    QCOMPARE(rows, expected);
}

QTEST_GUILESS_MAIN(TestAttemptTable)
#include "test_attempt_table.moc"
