// The counter and slot rules of New, Insert and Delete question, without a window.

#include <QTest>

#include "document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Selects the command for a row of the operation test, so that all three share one table and one
// set of checks.
enum class Operation { Append, Insert, Delete };

// A test of `count` questions named "1", "2", ... with `current` shown.
TestDocument numbered(int count, int current) {
    // Each text equals its slot's original number, so after a command the texts show which
    // question moved where.
    TestDocument doc;
    for (int i = 1; i <= count; ++i)
        doc.table.setSlot(i, makeQuestion(QByteArray::number(i), {}, 1));
    doc.QuestionCount = static_cast<std::uint8_t>(count);
    doc.CurrentQuestion = current;
    return doc;
}

// The question texts of slots 1..100 up to the last filled one, "-" for an empty slot.
QByteArray slotTexts(const TestDocument& doc) {
    // A gap inside the test stays visible as "-", while empty slots at the end are cut off. Slots
    // 1 and 3 filled with 2 empty give "1 - 3".
    QByteArrayList texts;
    for (int i = 1; i <= MaxQuestions; ++i)
        texts.append(doc.table.slot(i).isEmpty() ? QByteArray("-") : doc.table.slot(i).question);
    while (!texts.isEmpty() && texts.last() == "-") texts.removeLast();
    return texts.join(' ');
}

// "1 2 ... n".
QByteArray numberedTexts(int n) {
    QByteArrayList texts;
    for (int i = 1; i <= n; ++i) texts.append(QByteArray::number(i));
    return texts.join(' ');
}

}  // namespace

// Lets the data table carry Operation in a QVariant. The macro has to stand at global scope, hence
// its place after the namespace.
Q_DECLARE_METATYPE(Operation)

class TestQuestionCommands : public QObject {
    Q_OBJECT
private slots:
    void operation_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QByteArray>("slotsAfter");
        using O = Operation;
        // The new question is counted and becomes current, but its slot 4 stays empty, so the
        // texts are still "1 2 3".
        QTest::newRow("append to 3")
            << O::Append << 3 << 2 << true << 4 << 4 << QByteArray("1 2 3");
        QTest::newRow("append to 99")
            << O::Append << 99 << 1 << true << 100 << 100 << numberedTexts(99);
        // In refused rows the slots column is not compared; the whole table is checked against its
        // earlier state instead.
        QTest::newRow("append to 100 refused")
            << O::Append << 100 << 7 << false << 100 << 7 << QByteArray();
        // Questions from the current one on move up by one, and the current slot keeps its old
        // contents: "2" stands in slots 2 and 3, and current remains 2.
        QTest::newRow("insert at 2 of 3, slot 2 keeps its copy")
            << O::Insert << 3 << 2 << true << 4 << 2 << QByteArray("1 2 2 3");
        QTest::newRow("insert at 1 of 1")
            << O::Insert << 1 << 1 << true << 2 << 1 << QByteArray("1 1");
        QTest::newRow("insert at the last")
            << O::Insert << 3 << 3 << true << 4 << 3 << QByteArray("1 2 3 3");
        QTest::newRow("insert into 100 refused")
            << O::Insert << 100 << 50 << false << 100 << 50 << QByteArray();
        // The gap is closed from above, so current stays 2 and now shows what was question 3.
        QTest::newRow("delete the middle")
            << O::Delete << 3 << 2 << true << 2 << 2 << QByteArray("1 3");
        // Current would point past the new count of 2, so it drops from 3 to 2.
        QTest::newRow("delete the last lowers current")
            << O::Delete << 3 << 3 << true << 2 << 2 << QByteArray("1 2");
        // With no question left, both count and current become 0.
        QTest::newRow("delete the only one")
            << O::Delete << 1 << 1 << true << 0 << 0 << QByteArray();
        QTest::newRow("delete from an empty test")
            << O::Delete << 0 << 0 << false << 0 << 0 << QByteArray();
        // Current 0 means that no question is shown, and there is nothing to delete even though
        // two exist.
        QTest::newRow("delete with none current")
            << O::Delete << 2 << 0 << false << 2 << 0 << QByteArray("1 2");
    }
    void operation() {
        QFETCH(Operation, operation);
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(bool, done);
        QFETCH(int, countAfter);
        QFETCH(int, currentAfter);
        QFETCH(QByteArray, slotsAfter);
        TestDocument doc = numbered(count, current);
        // A full copy, because a refused command must leave the table as it was.
        const TestDocument before = doc;
        bool result = false;
        switch (operation) {
            case Operation::Append:
                result = AppendQuestion(doc);
                break;
            case Operation::Insert:
                result = InsertQuestion(doc);
                break;
            case Operation::Delete:
                result = DeleteCurrentQuestion(doc);
                break;
        }
        QCOMPARE(result, done);
        QCOMPARE(int(doc.QuestionCount), countAfter);
        QCOMPARE(doc.CurrentQuestion, currentAfter);
        if (done)
            QCOMPARE(slotTexts(doc), slotsAfter);
        else
            QVERIFY(doc.table == before.table);
        // Holds for done and refused commands alike: they don't touch Modified, so marking the
        // document as changed is up to their caller.
        QCOMPARE(doc.Modified, before.Modified);
    }

    // A full test of 100: deleting one leaves slot 100 empty.
    void deleteFromFullTestEmptiesLastSlot() {
        // Deleting the first question moves all the others down, "100" from slot 100 to 99. Slot
        // 100 must then be emptied, or the last question would stand there twice.
        TestDocument doc = numbered(MaxQuestions, 1);
        QVERIFY(DeleteCurrentQuestion(doc));
        QVERIFY(doc.table.slot(MaxQuestions).isEmpty());
        QCOMPARE(doc.table.slot(1).question, QByteArray("2"));
        QCOMPARE(doc.table.slot(99).question, QByteArray("100"));
    }

    void firstQuestionOfAnEmptyTest() {
        TestDocument doc;
        QVERIFY(HasRoomForQuestion(doc));
        // The first question is counted and made current while its slot is still empty, so count 1
        // doesn't mean that slot 1 has text.
        StartFirstQuestion(doc);
        QCOMPARE(int(doc.QuestionCount), 1);
        QCOMPARE(doc.CurrentQuestion, 1);
        QVERIFY(doc.table.slot(1).isEmpty());
    }

    void settingsFromValuesKeepLowBitsOfSmallOnes_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("small");
        // The small settings keep the low 8 bits: 300 is 256 + 44, and 100000 is 390 * 256 + 160.
        // In the same way -1 becomes 255.
        QTest::newRow("300") << 300 << 44;
        QTest::newRow("-1") << -1 << 255;
        QTest::newRow("100000") << 100000 << 160;
    }
    void settingsFromValuesKeepLowBitsOfSmallOnes() {
        QFETCH(int, value);
        QFETCH(int, small);
        const TestSettings s = SettingsFromValues({value, value, value, value, value});
        // The casts give both sides the same type, which QCOMPARE requires. TestTime needs none:
        // it is an int and keeps the value whole.
        QCOMPARE(int(s.AskCount), small);
        QCOMPARE(s.TestTime, value);
        QCOMPARE(int(s.Grade5Percent), small);
        QCOMPARE(int(s.Grade4Percent), small);
        QCOMPARE(int(s.Grade3Percent), small);
    }
};

QTEST_GUILESS_MAIN(TestQuestionCommands)
#include "test_question_commands.moc"
