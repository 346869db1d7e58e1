#include "print/sheet_order.h"

#include "print/linked_answers.h"
#include "print/seeded_random.h"

namespace vopralis {

namespace {

int placeOfRightAnswer(const Question& question, const std::array<int, AnswersPerQuestion>& order) {
    for (int p = 0; p < AnswersPerQuestion; ++p)
        if (order[p] == question.rightAnswer) return p + 1;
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
        if (!question.answers[p].isEmpty()) filledPlaces.append(p);
    QList<int> answers;
    for (int p : filledPlaces) answers.append(p + 1);
    random.shuffle(answers);
    for (qsizetype i = 0; i < filledPlaces.size(); ++i)
        printed.answerOrder[filledPlaces[i]] = answers[i];
    printed.rightPlace = placeOfRightAnswer(question, printed.answerOrder);
}

}  // namespace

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
    for (int k = 0; k < variant; ++k) variantSeed = seeds.next();
    SeededRandom random(variantSeed);

    QList<PrintedQuestion> inTestOrder = OrderAsStored(questions).questions;
    QList<int> order;
    for (qsizetype i = 0; i < questions.size(); ++i) order.append(static_cast<int>(i));
    random.shuffle(order);
    for (qsizetype i = 0; i < questions.size(); ++i)
        if (!AnswersReferToEachOther(questions[i]))
            shuffleAnswers(questions[i], random, inTestOrder[i]);

    SheetOrder sheet;
    sheet.variant = variant;
    for (int i : order) sheet.questions.append(inTestOrder[i]);
    return sheet;
}

QList<SheetOrder> SheetsFor(const QList<Question>& questions, const PrintOptions& options) {
    if (options.variants <= 0) return {OrderAsStored(questions)};
    QList<SheetOrder> sheets;
    for (int k = 1; k <= options.variants; ++k)
        sheets.append(ShuffledVariant(questions, options.seed, k));
    return sheets;
}

}  // namespace vopralis
