// The search through a test's texts: folding, scopes and the walk from hit to hit across
// questions, forward and back, round the end of the test.

#include <QtTest>

#include "core/ansi.h"
#include "session/text_search.h"

using namespace vopralis;

namespace {

// The encoding takes one byte per letter, so the positions and lengths expected below count
// letters.
QByteArray ansi(const char* utf8) { return *ToAnsi(QString::fromUtf8(utf8)); }

// Question 1: "Каспийское море" / answers "море", "озеро"; question 2: "Озеро Байкал" /
// "МОРЕ"; question 3 holds no hit.
QuestionTable table() {
    QuestionTable t;
    Question q;
    q.question = ansi("Каспийское море");
    q.answers = {ansi("море"), ansi("озеро"), {}, {}, {}};
    t.setSlot(1, q);
    q.question = ansi("Озеро Байкал");
    q.answers = {ansi("МОРЕ"), {}, {}, {}, {}};
    t.setSlot(2, q);
    q.question = ansi("Река");
    // The same q is used for all three slots. Without this the "МОРЕ" of question 2 would stay in
    // question 3 and add a hit.
    q.answers = {};
    t.setSlot(3, q);
    return t;
}

}  // namespace

// Checks a search first on single texts, then on the walk over the table above, and last on
// replacing. The table and the search are built anew in each test, so the tests share no state.
class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void finds_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("foldYo");
        QTest::addColumn<int>("position");
        // "Каспийское" takes positions 0 to 9 and the space 10, so the hit starts at 11.
        QTest::newRow("plain") << ansi("Каспийское море") << ansi("море") << true << false << 11;
        QTest::newRow("case folded")
            << ansi("КАСПИЙСКОЕ МОРЕ") << ansi("море") << false << false << 11;
        QTest::newRow("case kept")
            << ansi("КАСПИЙСКОЕ МОРЕ") << ansi("море") << true << false << -1;
        // Folding ё is independent of case: it works here although case has to match.
        QTest::newRow("ё as е") << ansi("зелёный") << ansi("зеленый") << true << true << 0;
        QTest::newRow("Ё as е, case folded") << ansi("ЁЖ") << ansi("еж") << false << true << 0;
        QTest::newRow("ё not folded") << ansi("зелёный") << ansi("зеленый") << true << false << -1;
        QTest::newRow("latin case")
            << QByteArray("Pascal") << QByteArray("PASCAL") << false << false << 0;
        QTest::newRow("beyond the text")
            << QByteArray("ab") << QByteArray("abc") << false << true << -1;
        // An empty pattern is found nowhere, unlike in QByteArray::indexOf(), which would give 0.
        QTest::newRow("empty pattern") << QByteArray("ab") << QByteArray() << false << true << -1;
    }
    void finds() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, foldYo);
        QFETCH(int, position);
        const TextSearch search({pattern, SearchScope::QuestionsAndAnswers, matchCase, foldYo});
        QCOMPARE(search.indexIn(text), qsizetype(position));
        // For the texts without a hit this asks about position -1, which must be answered with
        // false.
        QCOMPARE(search.matchesAt(text, position), position >= 0);
        // Each text holds its pattern only once, so searching backwards from the end must arrive
        // at the same place.
        if (position >= 0) QCOMPARE(search.lastIndexIn(text, text.size()), qsizetype(position));
    }

    void walksThroughTheTest_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QList<TextHit>>("hits");  // from question 1, field 0, position 0
        // A hit is the question, the field, the position and the length. Field 0 is the question's
        // text and field 1 its first answer; "море" is 4 long.
        const QList<TextHit> all{{1, 0, 11, 4}, {1, 1, 0, 4}, {2, 1, 0, 4}};
        QTest::newRow("forward, round the end") << int(SearchScope::QuestionsAndAnswers) << true
                                                << QList<TextHit>{all[0], all[1], all[2], all[0]};
        // Nothing lies before the start of question 1, so the first step back goes round to the
        // last hit of the test.
        QTest::newRow("back, round the start") << int(SearchScope::QuestionsAndAnswers) << false
                                               << QList<TextHit>{all[2], all[1], all[0], all[2]};
        // With a single hit in scope the walk goes once round the test and returns the hit it
        // started from.
        QTest::newRow("questions only")
            << int(SearchScope::Questions) << true << QList<TextHit>{all[0], all[0]};
        QTest::newRow("answers only")
            << int(SearchScope::Answers) << true << QList<TextHit>{all[1], all[2], all[1]};
    }
    void walksThroughTheTest() {
        QFETCH(int, scope);
        QFETCH(bool, forward);
        QFETCH(QList<TextHit>, hits);
        const TextSearch search({ansi("море"), SearchScope(scope), false, true});
        const QuestionTable t = table();
        // A bare starting place with length 0. After the first step the walk goes on from the hit
        // just found, as repeated searching does.
        TextHit at{1, 0, 0, 0};
        for (const TextHit& expected : hits) {
            const std::optional<TextHit> hit = search.next(t, 3, at, forward);
            QVERIFY(hit);
            QCOMPARE(*hit, expected);
            at = *hit;
        }
        QCOMPARE(search.countIn(t, 3), scope == int(SearchScope::Questions) ? 1
                                       : scope == int(SearchScope::Answers) ? 2
                                                                            : 3);
    }

    void nothingToFind() {
        const TextSearch search({ansi("океан"), SearchScope::QuestionsAndAnswers, false, true});
        QVERIFY(!search.next(table(), 3, {1, 0, 0, 0}, true));
        // Starts at the last answer of the last question and goes back over everything; the walk
        // has to end after one round without a hit.
        QVERIFY(!search.next(table(), 3, {3, 5, 0, 0}, false));
        QCOMPARE(search.countIn(table(), 3), 0);
        // The table has filled slots, but with a count of 0 none of them belongs to the test.
        QVERIFY(!search.next(table(), 0, {}, true));
    }

    void replacesWithoutOverlaps() {
        const TextSearch search({"aa", SearchScope::QuestionsAndAnswers, true, false});
        int replaced = 0;
        // Hits are taken from the left and the search goes on behind each one: "aaaa" gives pairs
        // at 0 and 2 and not at 1. With the last "aa" that makes three.
        QCOMPARE(search.replacedIn("aaaab aa", "b", replaced), QByteArray("bbb b"));
        QCOMPARE(replaced, 3);
        QCOMPARE(search.replacedIn("none", "b", replaced), QByteArray("none"));
        // The counter is set anew by each call, not added to, so the 3 from before is gone.
        QCOMPARE(replaced, 0);
    }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "test_text_search.moc"
