#pragma once

#include <QList>
#include <QRandomGenerator>

namespace vopralis {

// How many questions an attempt asks: askCount, or every question of the test when askCount
// is 0 or more than the test holds.
int QuestionsToAsk(int questionCount, int askCount);

// The numbers (1-based) of the questions an attempt asks, drawn without repeats and in random
// order from `random`, which a test seeds to get the same draw again.
QList<int> DrawQuestions(int questionCount, int askCount, QRandomGenerator& random);

}  // namespace vopralis
