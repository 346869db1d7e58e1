// The order of questions and answers on a sheet: the test as it stands and seeded variants.

#include <QSet>
#include <QTest>

#include "print/sheet_order.h"
#include "print_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Checks that items holds each number from 1 to size exactly once. It sorts its own copy, so the
// caller's order is left alone.
bool isPermutation(QList<int> items, int size) {
    std::sort(items.begin(), items.end());
    // QList::value gives 0 past the end, so a list that is too short fails here instead of being
    // read out of range. The size check afterwards catches one that is too long: {1, 2, 3, 3}
    // passes the loop for size 3.
    for (int i = 0; i < size; ++i)
        if (items.value(i) != i + 1) return false;
    return items.size() == size;
}

// A QList compares directly with a literal list, and QCOMPARE then reports the index of the first
// difference.
QList<int> asList(const std::array<int, AnswersPerQuestion>& order) {
    return QList<int>(order.begin(), order.end());
}

}  // namespace

class TestSheetOrder : public QObject {
    Q_OBJECT

private slots:
    void theTestAsItStands() {
        PrintSource source = NumberedSource(6);
        // A right answer of 0 means that none is marked; question 3 must then get the place 0 in
        // the key.
        source.questions[2].rightAnswer = 0;
        const SheetOrder sheet = OrderAsStored(source.questions);
        QCOMPARE(sheet.variant, 0);
        QCOMPARE(sheet.questions.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(sheet.questions[i].testNumber, i + 1);
            QCOMPARE(asList(sheet.questions[i].answerOrder), (QList<int>{1, 2, 3, 4, 5}));
            // All five answers have text here, so the printed place equals the stored slot.
            QCOMPARE(sheet.questions[i].rightPlace, i == 2 ? 0 : source.questions[i].rightAnswer);
        }
    }

    // Worked out apart from this program, like the generator's own numbers.
    void aVariantIsTheSameEverywhere() {
        const SheetOrder sheet = ShuffledVariant(NumberedSource(4).questions, 1, 2);
        QCOMPARE(sheet.variant, 2);
        // Each pair is a question's number in the test and the stored slots of its answers in
        // printed order: question 2 comes first, and its stored answer 4 is printed at the first
        // place.
        const QList<std::pair<int, QList<int>>> expected = {
            {2, {4, 1, 5, 2, 3}}, {3, {1, 5, 4, 3, 2}}, {4, {4, 3, 2, 5, 1}}, {1, {5, 1, 4, 2, 3}}};
        // A failed QCOMPARE leaves the slot, so the loop below never indexes a sheet that is too
        // short.
        QCOMPARE(sheet.questions.size(), expected.size());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sheet.questions[i].testNumber, expected[i].first);
            QCOMPARE(asList(sheet.questions[i].answerOrder), expected[i].second);
        }
    }

    // For many seeds: every variant holds each question once, each with its answers once, and
    // its key names the place where the correct answer is printed.
    void everyVariantIsAShuffleWithItsKey() {
        PrintSource source = NumberedSource(23);
        // The last answer of question 5 says "all answers are correct", which makes sense only
        // after the others; the loop below expects this question's answers unshuffled.
        source.questions[4].answers[4] = ansiText(QStringLiteral("Все ответы верны"));
        // Question 8 loses slots 2 and 4, so that shuffling is also tried around gaps.
        source.questions[7].answers[1].clear();
        source.questions[7].answers[3].clear();
        source.questions[9].rightAnswer = 0;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            const QList<SheetOrder> sheets =
                SheetsFor(source.questions, PrintOptions{true, 3, seed});
            QCOMPARE(sheets.size(), 3);
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(sheets[k].variant, k + 1);
                QList<int> numbers;
                for (const PrintedQuestion& q : sheets[k].questions) {
                    numbers.append(q.testNumber);
                    const Question& original = source.questions[q.testNumber - 1];
                    QVERIFY(isPermutation(asList(q.answerOrder), AnswersPerQuestion));
                    // The test for 0 must come first, since it keeps the index rightAnswer - 1
                    // from becoming -1. As an example of the other branch, the order {5, 2, 1, 4,
                    // 3} with slots 2 and 4 empty prints 5, 1, 3, so a right answer of 1 has the
                    // place 2.
                    if (original.rightAnswer == 0 ||
                        !HasAnswerText(original.answers[original.rightAnswer - 1]))
                        QCOMPARE(q.rightPlace, 0);  // none marked, or marked without a text
                    else  // the key names the printed number, counted over answers with text
                        QCOMPARE(PrintedAnswers(original, q).value(q.rightPlace - 1),
                                 original.rightAnswer);
                    // A slot without text keeps its own position in answerOrder; only the answers
                    // with text change places.
                    for (int p = 0; p < AnswersPerQuestion; ++p)
                        if (original.answers[p].isEmpty()) QCOMPARE(q.answerOrder[p], p + 1);
                    if (q.testNumber == 5)
                        QCOMPARE(asList(q.answerOrder), (QList<int>{1, 2, 3, 4, 5}));
                }
                QVERIFY(isPermutation(numbers, 23));
            }
        }
    }

    void theSameSeedGivesTheSameVariants() {
        const QList<Question> questions = NumberedSource(30).questions;
        const auto a = SheetsFor(questions, PrintOptions{false, 4, 99});
        const auto b = SheetsFor(questions, PrintOptions{false, 4, 99});
        // Only the seed differs from the two calls above.
        const auto c = SheetsFor(questions, PrintOptions{false, 4, 100});
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 30; ++i) {
                QCOMPARE(a[k].questions[i].testNumber, b[k].questions[i].testNumber);
                QCOMPARE(a[k].questions[i].answerOrder, b[k].questions[i].answerOrder);
            }
        }
        // Takes the question numbers alone, so the inequalities below demand a different order of
        // questions, not merely of answers.
        auto orderOf = [](const SheetOrder& s) {
            QList<int> n;
            for (const auto& q : s.questions) n.append(q.testNumber);
            return n;
        };
        QVERIFY(orderOf(a[0]) != orderOf(a[1]));
        QVERIFY(orderOf(a[0]) != orderOf(c[0]));
    }

    // Imported questions of two to four answers: only those with text, numbered without gaps,
    // and the key says the printed number.
    void onlyAnswersWithTextArePrinted_data() {
        QTest::addColumn<QList<int>>("empty");  // slots without text, from 1
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("printedRight");
        QTest::newRow("two answers") << QList<int>{3, 4, 5} << 2 << 2;
        // Slots 1, 3, 4 and 5 are printed, so stored answer 4 is the third on paper.
        QTest::newRow("a gap before the right one") << QList<int>{2} << 4 << 3;
        QTest::newRow("spaces only") << QList<int>{1, 5} << 3 << 2;
        // The marked answer has no text and is not printed, so the key has no place to name and
        // holds 0.
        QTest::newRow("the right one empty") << QList<int>{4} << 4 << 0;
    }

    void onlyAnswersWithTextArePrinted() {
        QFETCH(QList<int>, empty);
        QFETCH(int, right);
        QFETCH(int, printedRight);
        PrintSource source = NumberedSource(1);
        // The row's name chooses the filling: two spaces for "spaces only", an empty array for the
        // others. Renaming that row without changing this comparison would quietly drop the case
        // of blank text.
        for (int slot : empty)
            source.questions[0].answers[slot - 1] =
                QTest::currentDataTag() == QByteArray("spaces only") ? QByteArray("  ")
                                                                     : QByteArray();
        source.questions[0].rightAnswer = static_cast<std::uint8_t>(right);
        const SheetOrder sheet = OrderAsStored(source.questions);
        QList<int> expected;
        for (int slot = 1; slot <= 5; ++slot)
            if (!empty.contains(slot)) expected.append(slot);
        QCOMPARE(PrintedAnswers(source.questions[0], sheet.questions[0]), expected);
        QCOMPARE(sheet.questions[0].rightPlace, printedRight);
    }

    // AskCount questions a sheet, drawn anew for each variant and seed, each key following
    // its sheet; the test as it stands keeps its order.
    void askCountQuestionsOnEverySheet() {
        const PrintSource source = NumberedSource(20);
        QSet<QList<int>> selections;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            PrintOptions options{true, 3, seed};
            options.askCount = 7;
            const QList<SheetOrder> sheets = SheetsFor(source.questions, options);
            QCOMPARE(sheets.size(), 3);
            for (const SheetOrder& sheet : sheets) {
                QCOMPARE(sheet.questions.size(), 7);
                QList<int> numbers;
                for (const PrintedQuestion& q : sheet.questions) {
                    numbers.append(q.testNumber);
                    const Question& original = source.questions[q.testNumber - 1];
                    // A key of 0 would ask for index -1, for which value returns 0, and so would
                    // fail against the marked answer.
                    QCOMPARE(PrintedAnswers(original, q).value(q.rightPlace - 1),
                             original.rightAnswer);
                }
                QCOMPARE(QSet<int>(numbers.begin(), numbers.end()).size(), 7);
                // Sorted, two sheets with the same questions in another order count as one
                // selection.
                std::sort(numbers.begin(), numbers.end());
                selections.insert(numbers);
            }
            options.variants = 0;
            // With no variants there is one sheet; if the list were empty, value would give a
            // default sheet and the size check would fail cleanly.
            const SheetOrder plain = SheetsFor(source.questions, options).value(0);
            QCOMPARE(plain.questions.size(), 7);
            // Strictly rising numbers show both that the stored order is kept and that no question
            // is repeated.
            for (qsizetype i = 1; i < plain.questions.size(); ++i)
                QVERIFY(plain.questions[i - 1].testNumber < plain.questions[i].testNumber);
        }
        // 300 seeds with 3 variants make 900 sheets. There are 77520 ways to choose 7 questions of
        // 20, so a few selections may coincide, but not a hundred.
        QVERIFY(selections.size() > 800);  // every pupil a selection of their own
        PrintOptions more{false, 2, 1};
        // Asking for more questions than the test has gives all 20, without repeats or padding.
        more.askCount = 25;
        QCOMPARE(SheetsFor(source.questions, more)[1].questions.size(), 20);
    }

    // Variant 0 marks the unshuffled sheet; shuffled ones are numbered from 1.
    void noVariantsMeansTheTestAsItStands() {
        const QList<SheetOrder> sheets = SheetsFor(NumberedSource(3).questions, PrintOptions{});
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets[0].variant, 0);
    }
};

QTEST_GUILESS_MAIN(TestSheetOrder)
#include "test_sheet_order.moc"
