// The question table and the document state beside it.

#include <QTest>

#include "document/edited_document.h"
#include "document/question_table.h"

using namespace vopralis;

namespace {

// A slot filled in every field, named by its tag, so that a moved slot shows where it came from.
Question tagged(int tag) {
    // Each text carries the tag and its own field letter, so a field copied from another slot
    // shows up as a mismatch.
    Question q;
    q.picture = "p" + QByteArray::number(tag) + ".bmp";
    q.question = "q" + QByteArray::number(tag);
    // The array index starts at 0 but the text counts from 1: for tag 3, answers[0] is "a3.1" and
    // answers[4] is "a3.5".
    for (int k = 0; k < AnswersPerQuestion; ++k)
        q.answers[k] = "a" + QByteArray::number(tag) + "." + QByteArray::number(k + 1);
    // Cycles through 1 to 5 and never gives 0, the value of an untouched slot: tag 4 gives 5, tag
    // 5 gives 1.
    q.rightAnswer = tag % 5 + 1;
    return q;
}

// Slot n holds tag n for every n from 1 to MaxQuestions, so after a move the tag read from a slot
// is the number of the slot it came from.
QuestionTable fullTable() {
    QuestionTable table;
    for (int n = 1; n <= MaxQuestions; ++n) table.setSlot(n, tagged(n));
    return table;
}

// Which tag each slot holds, "-" for an empty slot, for the slots listed.
QString tagsOf(const QuestionTable& table, const QList<int>& watched) {
    QStringList tags;
    for (int n : watched) {
        const Question& q = table.slot(n);
        // Empty slots are told apart first, because an empty question text would parse as tag 0.
        if (q.isEmpty()) {
            tags << QStringLiteral("-");
            continue;
        }
        // Drops the leading "q", so "q98" gives 98. The whole question is then rebuilt from that
        // number and compared.
        const int tag = q.question.mid(1).toInt();
        // A slot moves whole: every field must come from the same question.
        tags << (q == tagged(tag) ? QString::number(tag) : QStringLiteral("torn"));
    }
    return tags.join(u' ');
}

// Both ends of the table, where moves stop or are cut off. The expected strings below list tags in
// this order, so their seventh word is slot 98, not slot 7.
const QList<int> kWatched = {1, 2, 3, 4, 5, 6, 98, 99, 100};

}  // namespace

class TestQuestionTable : public QObject {
    Q_OBJECT

private slots:
    // The rows are the number just below the first slot, the one just past the last, and a
    // negative one.
    void slotZeroAndOutsideReadEmptyAndTakeNoWrites_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("slot 0") << 0;
        QTest::newRow("slot 101") << 101;
        QTest::newRow("slot -1") << -1;
    }

    void slotZeroAndOutsideReadEmptyAndTakeNoWrites() {
        QFETCH(int, n);
        QuestionTable table = fullTable();
        // A full copy, so that a write landing in some other slot is noticed as well.
        const QuestionTable before = table;
        QVERIFY(table.slot(n).isEmpty());
        // Reading out of range gives an empty question, but asking for a writable slot gives a
        // null pointer, which a caller has to check before use.
        QVERIFY(table.mutableSlot(n) == nullptr);
        table.setSlot(n, tagged(7));
        table.clearSlot(n);
        QVERIFY(table == before);
        QVERIFY(table.slot(n).isEmpty());
    }

    void emptySlot_data() {
        // The number selects the one field to fill: -1 none, 0 the picture, 1 the question text, 2
        // to 6 the answers, 7 the correct answer.
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing set") << -1 << true;
        QTest::newRow("picture name only") << 0 << false;
        QTest::newRow("question text only") << 1 << false;
        QTest::newRow("answer 5 only") << 6 << false;
        QTest::newRow("correct answer only") << 7 << false;
    }

    void emptySlot() {
        QFETCH(int, field);
        QFETCH(bool, empty);
        Question q;
        if (field == 0)
            q.picture = "x";
        else if (field == 1)
            q.question = "x";
        else if (field >= 2 && field <= 6)
            q.answers[field - 2] = "x";
        else if (field == 7)
            q.rightAnswer = 1;
        // One filled field of any kind is enough to make a slot count as used, even a correct
        // answer without any text.
        QCOMPARE(q.isEmpty(), empty);
    }

    void moveUp_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("tags");  // of slots 1-6 and 98-100
        QTest::newRow("insert at 1 of 3") << 1 << 3 << "1 1 2 3 5 6 98 99 100";
        QTest::newRow("insert at 3 of 3") << 3 << 3 << "1 2 3 3 5 6 98 99 100";
        // Slots 2 to 5 go one place up and overwrite slot 6, whose old content is lost. Slot 2
        // keeps its old content as well, so tag 2 appears twice until the caller fills the slot.
        QTest::newRow("insert at 2 of 5") << 2 << 5 << "1 2 2 3 4 5 98 99 100";
        QTest::newRow("insert at 1 of 99") << 1 << 99 << "1 1 2 3 4 5 97 98 99";
        QTest::newRow("insert at 99 of 99") << 99 << 99 << "1 2 3 4 5 6 98 99 99";
        // The range 0 to 2 acts as 1 to 2: tags 1 and 2 land in slots 2 and 3, and slot 1 is not
        // overwritten with an empty slot 0.
        QTest::newRow("nothing below slot 1") << 0 << 2 << "1 1 2 4 5 6 98 99 100";
        // Slot 100 has nowhere to go, so only 98 and 99 move and tag 100 is lost.
        QTest::newRow("never past slot 100") << 98 << 100 << "1 2 3 4 5 6 98 98 99";
        QTest::newRow("empty range") << 4 << 3 << "1 2 3 4 5 6 98 99 100";
    }

    void moveUp() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, tags);
        QuestionTable table = fullTable();
        table.moveUp(first, last);
        QCOMPARE(tagsOf(table, kWatched), tags);
    }

    void moveDown_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("tags");  // of slots 1-6 and 98-100
        // The slot named first is the one deleted: 4 and 5 drop into 3 and 4, then slot 5, the
        // last of the range, is emptied. Slot 6 lies outside the range and stays.
        QTest::newRow("delete 3 of 5") << 3 << 5 << "1 2 4 5 - 6 98 99 100";
        QTest::newRow("delete 1 of 1") << 1 << 1 << "- 2 3 4 5 6 98 99 100";
        QTest::newRow("delete 5 of 5") << 5 << 5 << "1 2 3 4 - 6 98 99 100";
        QTest::newRow("delete 1 of 100") << 1 << 100 << "2 3 4 5 6 7 99 100 -";
        QTest::newRow("delete 100 of 100") << 100 << 100 << "1 2 3 4 5 6 98 99 -";
        // Acts as 1 to 3: tag 1 is overwritten, not moved into slot 0, and slot 3 is emptied.
        QTest::newRow("nothing below slot 1") << 0 << 3 << "2 3 - 4 5 6 98 99 100";
        // Slot 100 moves into 99 and is emptied itself, as there is no slot 101 to fill it from.
        QTest::newRow("never past slot 100") << 99 << 101 << "1 2 3 4 5 6 98 100 -";
        QTest::newRow("empty range") << 4 << 3 << "1 2 3 4 5 6 98 99 100";
    }

    void moveDown() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, tags);
        QuestionTable table = fullTable();
        table.moveDown(first, last);
        QCOMPARE(tagsOf(table, kWatched), tags);
    }

    // Both values are tried because clearing must leave the flag as it was, neither setting nor
    // resetting it.
    void clearAfterHundredQuestions_data() {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("unmodified") << false;
    }

    void clearAfterHundredQuestions() {
        QFETCH(bool, modified);
        TestDocument doc;
        doc.table = fullTable();
        doc.QuestionCount = MaxQuestions;
        // Somewhere in the middle, so that the return to 0 below is a real change.
        doc.CurrentQuestion = 51;
        doc.Modified = modified;
        doc.ExeDir = QStringLiteral("/opt/тест/");
        doc.TestFileName = QStringLiteral("/opt/тест/Answer/история.dat");
        doc.TestName = QStringLiteral("история");
        doc.settings = {44, 100000, 255, 75, 60};

        ClearQuestionTable(doc);

        for (int n = 1; n <= MaxQuestions; ++n)
            QVERIFY2(doc.table.slot(n).isEmpty(), qPrintable(QString::number(n)));
        QVERIFY(doc.table == QuestionTable{});
        QVERIFY(doc.table.slot(51).picture.isEmpty());
        // The count and the current question go back to 0 together with the slots; the paths,
        // name, flag and settings checked after them must survive.
        QCOMPARE(doc.QuestionCount, 0);
        QCOMPARE(doc.CurrentQuestion, 0);
        QCOMPARE(doc.Modified, modified);
        QCOMPARE(doc.ExeDir, QStringLiteral("/opt/тест/"));
        QCOMPARE(doc.TestFileName, QStringLiteral("/opt/тест/Answer/история.dat"));
        QCOMPARE(doc.TestName, QStringLiteral("история"));
        QCOMPARE(doc.settings, (TestSettings{44, 100000, 255, 75, 60}));
    }

    void picturePath_data() {
        QTest::addColumn<QString>("exeDir");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("path");
        // The folder already ends in a slash and another is added before "Picture", so the doubled
        // slash is part of the expected result.
        QTest::newRow("doubled separator") << "/t/" << QByteArray("a.jpg") << "/t//Picture/a.jpg";
        QTest::newRow("Windows-1251 name")
            << "/t/" << QByteArray("\xF0\xE8\xF1.bmp") << QStringLiteral("/t//Picture/рис.bmp");
        // This byte has no character in Windows-1251; it becomes the code point of the same
        // number, U+0098, and is not dropped or replaced.
        QTest::newRow("unassigned byte 0x98")
            << "/t/" << QByteArray("x\x98.bmp") << QStringLiteral("/t//Picture/x\u0098.bmp");
        QTest::newRow("folder with blanks and Cyrillic")
            << QStringLiteral("/home/учитель/Мои тесты/") << QByteArray("b.ico")
            << QStringLiteral("/home/учитель/Мои тесты//Picture/b.ico");
    }

    void picturePath() {
        QFETCH(QString, exeDir);
        QFETCH(QByteArray, name);
        QFETCH(QString, path);
        QCOMPARE(PicturePath(exeDir, name), path);
    }

    // The two answers differ on purpose: a name with a folder in it still counts as a picture
    // name, but must not be shown.
    void pictureNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("hasPicture");
        QTest::addColumn<bool>("showable");
        QTest::newRow("empty") << QByteArray() << false << false;
        QTest::newRow("1 character") << QByteArray("a") << false << false;
        // The limit lies between three and four characters, whatever they are: "a.b" is too short,
        // while ".bmp" passes with no base name.
        QTest::newRow("3 characters") << QByteArray("a.b") << false << false;
        QTest::newRow("4 characters") << QByteArray(".bmp") << true << true;
        QTest::newRow("4 Cyrillic characters") << QByteArray("\xF0\xE8\xF1\xF3") << true << true;
        QTest::newRow("ordinary name") << QByteArray("a.jpg") << true << true;
        QTest::newRow("subfolder") << QByteArray("sub/x.bmp") << true << false;
        QTest::newRow("parent folder") << QByteArray("../x.bmp") << true << false;
        // A backslash counts as a folder separator too, whatever the platform.
        QTest::newRow("backslash folder") << QByteArray("..\\x.bmp") << true << false;
        QTest::newRow("absolute path") << QByteArray("/etc/x.bmp") << true << false;
    }

    void pictureNames() {
        QFETCH(QByteArray, name);
        QFETCH(bool, hasPicture);
        QFETCH(bool, showable);
        QCOMPARE(HasPictureName(name), hasPicture);
        QCOMPARE(IsShowablePictureName(name), showable);
    }
};

// Runs on a core application, so no display is needed. The include below brings in the meta-object
// code for the class defined in this source file.
QTEST_GUILESS_MAIN(TestQuestionTable)
#include "test_question_table.moc"
