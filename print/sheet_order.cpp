/*
 * Decides which questions and answers go on each sheet and in what order. SheetsFor is the entry:
 * it starts from OrderAsStored or builds variants with ShuffledVariant, then cuts them to the
 * number asked. The orders refer back to the test by number, and rightPlace is recomputed after
 * answers move, so sheets and key can be made from the same list.
 */
#include "print/sheet_order.h"

#include <algorithm>

#include "print/linked_answers.h"
#include "print/seeded_random.h"

namespace vopralis {

namespace {

int placeOfRightAnswer(const Question& question, const std::array<int, AnswersPerQuestion>& order) {
    int printed = 0;
    for (int p = 0; p < AnswersPerQuestion; ++p) {
        // Empty answers take no number: with answers 1, 3 and 4 filled, in stored order, and 4
        // correct, the result is 3.
        if (!HasAnswerText(question.answers[order[p] - 1])) continue;
        ++printed;
        if (order[p] == question.rightAnswer) return printed;
    }
    return 0;
}

PrintedQuestion asStored(const Question& question, int testNumber) {
    PrintedQuestion printed;
    printed.testNumber = testNumber;
    printed.rightPlace = placeOfRightAnswer(question, printed.answerOrder);
    return printed;
}

void shuffleAnswers(const Question& question, SeededRandom& random, PrintedQuestion& printed) {
    QList<int> filledPlaces;
    for (int p = 0; p < AnswersPerQuestion; ++p)
        if (HasAnswerText(question.answers[p])) filledPlaces.append(p);
    QList<int> answers;
    for (int p : filledPlaces) answers.append(p + 1);
    random.shuffle(answers);
    // Filled places receive the shuffled answers: with answers 3 and 5 empty and a shuffle of 4,
    // 1, 2 the order becomes 4, 1, 3, 2, 5.
    for (qsizetype i = 0; i < filledPlaces.size(); ++i)
        printed.answerOrder[filledPlaces[i]] = answers[i];
    printed.rightPlace = placeOfRightAnswer(question, printed.answerOrder);
}

}  // namespace

bool HasAnswerText(const QByteArray& answer) { return !answer.trimmed().isEmpty(); }

QList<int> PrintedAnswers(const Question& question, const PrintedQuestion& printed) {
    QList<int> answers;
    for (int answer : printed.answerOrder)
        if (HasAnswerText(question.answers[answer - 1])) answers.append(answer);
    return answers;
}

int QuestionsPerSheet(const PrintOptions& options, int questionCount) {
    return options.askCount > 0 ? std::min(options.askCount, questionCount) : questionCount;
}

QList<Question> QuestionsOfTable(const QuestionTable& table, int count) {
    QList<Question> questions;
    for (int n = 1; n <= count; ++n) questions.append(table.slot(n));
    return questions;
}

SheetOrder OrderAsStored(const QList<Question>& questions) {
    SheetOrder sheet;
    for (qsizetype i = 0; i < questions.size(); ++i)
        sheet.questions.append(asStored(questions[i], static_cast<int>(i) + 1));
    return sheet;
}

SheetOrder ShuffledVariant(const QList<Question>& questions, std::uint64_t seed, int variant) {
    SeededRandom seeds(seed);
    std::uint64_t variantSeed = 0;
    // Drawing up to the K-th number makes variant K independent of how many variants are printed:
    // variant 3 is the same among 3 or 30.
    for (int k = 0; k < variant; ++k) variantSeed = seeds.next();
    SeededRandom random(variantSeed);

    QList<PrintedQuestion> inTestOrder = OrderAsStored(questions).questions;
    QList<int> order;
    for (qsizetype i = 0; i < questions.size(); ++i) order.append(static_cast<int>(i));
    // The questions take their draws before any answers do. Changing the order of the draws would
    // change the variants that existing seeds give.
    random.shuffle(order);
    for (qsizetype i = 0; i < questions.size(); ++i)
        if (!AnswersReferToEachOther(questions[i]))
            shuffleAnswers(questions[i], random, inTestOrder[i]);

    SheetOrder sheet;
    sheet.variant = variant;
    // Each entry carries its answers' order with it, so moving the questions last keeps the two
    // matched.
    for (int i : order) sheet.questions.append(inTestOrder[i]);
    return sheet;
}

QList<SheetOrder> SheetsFor(const QList<Question>& questions, const PrintOptions& options) {
    const int count = static_cast<int>(questions.size());
    const int asked = QuestionsPerSheet(options, count);
    if (options.variants <= 0) {
        SheetOrder sheet = OrderAsStored(questions);
        if (asked < count) {
            // Shuffling indices and sorting the ones kept draws a random subset in test order:
            // from 5 questions with 3 asked, a shuffle of 4, 0, 2, 1, 3 leaves 0, 2, 4.
            QList<int> drawn;
            for (int i = 0; i < count; ++i) drawn.append(i);
            SeededRandom random(options.seed);
            random.shuffle(drawn);
            drawn.resize(asked);
            std::sort(drawn.begin(), drawn.end());
            QList<PrintedQuestion> kept;
            for (int i : drawn) kept.append(sheet.questions[i]);
            sheet.questions = kept;
        }
        return {sheet};
    }
    QList<SheetOrder> sheets;
    for (int k = 1; k <= options.variants; ++k) {
        sheets.append(ShuffledVariant(questions, options.seed, k));
        // Cut after the full shuffle, so with one seed a variant of 10 questions is the beginning
        // of the same variant with 20.
        sheets.last().questions.resize(asked);
    }
    return sheets;
}

}  // namespace vopralis
