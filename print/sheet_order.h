#pragma once

#include <QList>
#include <array>
#include <cstdint>

#include "document/question_table.h"
#include "print/print_options.h"

namespace vopralis {

// One question as a sheet prints it.
struct PrintedQuestion {
    int testNumber = 0;  // its number in the test, from 1
    // answerOrder[p] is the test's answer (1..5) in slot p + 1; a slot whose answer has no
    // text is not printed, so the printed numbers run 1) to N) without gaps.
    std::array<int, AnswersPerQuestion> answerOrder{1, 2, 3, 4, 5};
    // The printed number (1..N) of the correct answer; 0 when none is marked or it has no text.
    int rightPlace = 0;
};

// Whether an answer is printed: it has a text besides spaces.
bool HasAnswerText(const QByteArray& answer);

// The test's answers (1..5) of the question in the order printed, those without text left out.
QList<int> PrintedAnswers(const Question& question, const PrintedQuestion& printed);

// The questions of one sheet in the order printed.
struct SheetOrder {
    int variant = 0;  // 0: the test as it stands; K: "Вариант K"
    QList<PrintedQuestion> questions;
};

// The test as it stands: questions and answers in their own order.
SheetOrder OrderAsStored(const QList<Question>& questions);

// Variant K (from 1) of a seed: its own generator is seeded with the K-th number drawn from
// SeededRandom(seed). It first shuffles the questions, then, for each question in the test's
// order, the answers that have a text among the places that have one (empty answers keep their
// places), except for questions whose answers refer to each other (AnswersReferToEachOther).
SheetOrder ShuffledVariant(const QList<Question>& questions, std::uint64_t seed, int variant);

// The sheets the options ask for: the test as it stands, or variants 1..options.variants.
// With askCount below the test, each sheet keeps the first askCount of its shuffled questions
// (a variant) or askCount questions drawn by the seed, in the test's order (the test as it
// stands), so every variant gets its own selection and its key follows it.
QList<SheetOrder> SheetsFor(const QList<Question>& questions, const PrintOptions& options);

}  // namespace vopralis
