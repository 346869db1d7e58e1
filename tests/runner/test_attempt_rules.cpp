// The rules of an attempt without a window: the drawing of questions from a seeded generator
// and the time left on a clock the test moves.

#include <QSet>
#include <QTest>

#include "fake_clock.h"
#include "runner/attempt_run.h"
#include "runner/question_draw.h"

using namespace vopralis;

// Checks which questions an attempt asks and how it runs, without any window. Drawing is tested
// with seeded generators, so each result can be repeated. The attempt itself runs on a FakeClock,
// which moves only when a case advances it, so limits of minutes are tested at once and to the
// millisecond. Those cases start from SmallTest and StartRun, then answer, skip or finish, and
// read the outcome from a snapshot.
class TestAttemptRules : public QObject {
    Q_OBJECT
private slots:
    void drawsEveryQuestionAtMostOnce_data();
    void drawsEveryQuestionAtMostOnce();
    void sameSeedSameDraw();
    void timeRunsOnTheClock_data();
    void timeRunsOnTheClock();
    void skippedQuestionComesLast();
    void unansweredCountAsWrong();
};

void TestAttemptRules::drawsEveryQuestionAtMostOnce_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("ask");
    QTest::addColumn<int>("drawn");
    QTest::newRow("some") << 30 << 10 << 10;
    QTest::newRow("all asked") << 12 << 12 << 12;
    QTest::newRow("more asked than there are") << 7 << 40 << 7;
    QTest::newRow("zero means all") << 25 << 0 << 25;
    QTest::newRow("one of a hundred") << 100 << 1 << 1;
    QTest::newRow("empty test") << 0 << 5 << 0;
}

void TestAttemptRules::drawsEveryQuestionAtMostOnce() {
    QFETCH(int, questions);
    QFETCH(int, ask);
    QFETCH(int, drawn);
    QCOMPARE(QuestionsToAsk(questions, ask), drawn);
    // Many seeds, because a repeated question may turn up in only some draws. A repeat makes the
    // set smaller than the list, and the range check holds the numbers to 1 up to questions,
    // counted from 1.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QRandomGenerator random(seed);
        const QList<int> numbers = DrawQuestions(questions, ask, random);
        QCOMPARE(numbers.size(), drawn);
        const QSet<int> distinct(numbers.cbegin(), numbers.cend());
        QCOMPARE(distinct.size(), drawn);
        for (int n : numbers) QVERIFY(n >= 1 && n <= questions);
    }
}

void TestAttemptRules::sameSeedSameDraw() {
    QRandomGenerator first(42), second(42), other(43);
    const QList<int> a = DrawQuestions(50, 20, first);
    QCOMPARE(DrawQuestions(50, 20, second), a);
    // Two seeds could in principle give the same draw. These two are fixed, so the outcome is the
    // same on every run.
    QVERIFY(DrawQuestions(50, 20, other) != a);
    // Every question is drawn first by some seed: the draw reaches the whole test.
    QSet<int> firsts;
    for (quint32 seed = 0; seed < 2000; ++seed) {
        QRandomGenerator random(seed);
        firsts.insert(DrawQuestions(10, 3, random).first());
    }
    QCOMPARE(firsts.size(), 10);
}

namespace {

// Gives each question three filled answers out of five, the second one right, so in the cases
// below answer(2) is right and answer(1) wrong. The 0 in the settings asks all questions.
TestToRun SmallTest(int count, int minutes) {
    TestToRun test;
    test.fileName = QStringLiteral("/tests/Проба.txt");
    test.title = QStringLiteral("Проба");
    test.content.settings = SettingsFromValues({0, minutes, 90, 70, 50});
    for (int n = 1; n <= count; ++n) {
        Question q;
        q.question = QByteArray("Q") + QByteArray::number(n);
        q.answers = {"a", "b", "c", "", ""};
        q.rightAnswer = 2;
        test.content.table.setSlot(n, q);
    }
    test.content.questionCount = std::uint8_t(count);
    return test;
}

// Takes the questions in their own order instead of drawing them, so a case knows which one is
// current. The run goes on reading the clock, so the clock must outlive it.
AttemptRun StartRun(const TestToRun& test, const testing::FakeClock& clock) {
    QList<int> numbers;
    for (int n = 1; n <= test.content.questionCount; ++n) numbers << n;
    return AttemptRun(test, NewAttempt(test, {}, numbers, clock.now()), clock);
}

}  // namespace

void TestAttemptRules::timeRunsOnTheClock_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("secondsLeft");
    QTest::newRow("at the start") << 10 << qint64(0) << 600;
    // Seconds are rounded up: 600000 - 1 = 599999 ms still shows 600, and in the last-second row
    // 999 ms shows 1. So 0 appears only when the time is really over.
    QTest::newRow("a part of a second counts whole") << 10 << qint64(1) << 600;
    QTest::newRow("one second gone") << 10 << qint64(1000) << 599;
    QTest::newRow("last second") << 1 << qint64(59'001) << 1;
    QTest::newRow("exactly at zero") << 1 << qint64(60'000) << 0;
    QTest::newRow("long after") << 1 << qint64(3'600'000) << 0;
    // -1 keeps "no limit" apart from 0, which would mean that the time is up.
    QTest::newRow("no limit at 0") << 0 << qint64(3'600'000) << -1;
    QTest::newRow("no limit below 0") << -5 << qint64(10) << -1;
}

void TestAttemptRules::timeRunsOnTheClock() {
    QFETCH(int, minutes);
    QFETCH(qint64, elapsedMs);
    QFETCH(int, secondsLeft);
    testing::FakeClock clock;
    // A run that took the clock's reading as its own elapsed time would show 588 instead of 600 in
    // the first row: 600000 - 12345 = 587655 ms, rounded up.
    clock.advance(12'345);  // the clock does not start at the attempt
    AttemptRun run = StartRun(SmallTest(3, minutes), clock);
    clock.advance(elapsedMs);
    QCOMPARE(run.secondsLeft(), secondsLeft);
    QCOMPARE(run.timeIsUp(), secondsLeft == 0);
    QCOMPARE(run.snapshot().secondsLeft, secondsLeft);
    QCOMPARE(run.snapshot().ended, clock.now());
    // An ended attempt keeps the time it had left.
    run.finish(AttemptState::Finished);
    clock.advance(500'000);
    QCOMPARE(run.secondsLeft(), secondsLeft);
}

void TestAttemptRules::skippedQuestionComesLast() {
    testing::FakeClock clock;
    AttemptRun run = StartRun(SmallTest(3, 5), clock);
    QCOMPARE(run.current().number, 1);
    // The queue goes 1 2 3, after the skip 2 3 1, after the answer 3 1, and after the second skip
    // 1 3.
    run.skip();
    QCOMPARE(run.current().number, 2);
    run.answer(2);
    QCOMPARE(run.current().number, 3);
    run.skip();
    QCOMPARE(run.current().number, 1);
    const AttemptRecord record = run.snapshot();
    // The record lists the answered question first and then the waiting ones in queue order, which
    // gives 2, 1, 3. That order is what lets a run made from the record go on at the same
    // question.
    QCOMPARE(record.questions[0].number, 2);
    QVERIFY(record.questions[0].right);
    QCOMPARE(record.questions[1].number, 1);
    QCOMPARE(record.questions[2].number, 3);
    // Taken up again, the queue stays where it was.
    AttemptRun again(run.test(), record, clock);
    QCOMPARE(again.answeredCount(), 1);
    QCOMPARE(again.current().number, 1);
}

void TestAttemptRules::unansweredCountAsWrong() {
    testing::FakeClock clock;
    AttemptRun run = StartRun(SmallTest(4, 1), clock);
    run.answer(2);
    run.answer(1);
    clock.advance(61'000);
    QVERIFY(run.timeIsUp());
    run.finish(AttemptState::TimeUp);
    const AttemptRecord record = run.snapshot();
    QCOMPARE(record.state, AttemptState::TimeUp);
    // The two questions never answered stay in the count: 1 right of 4 is 25 %, below the 50 %
    // needed for a 3, so the grade is 2.
    QCOMPARE(record.askedCount(), 4);
    QCOMPARE(record.rightCount(), 1);
    QCOMPARE(record.percent(), 25);
    QCOMPARE(record.grade(), QStringLiteral("2"));
    run.answer(2);  // too late
    QCOMPARE(run.snapshot().rightCount(), 1);
}

QTEST_GUILESS_MAIN(TestAttemptRules)
#include "test_attempt_rules.moc"
