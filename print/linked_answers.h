#pragma once

#include "document/question_table.h"

namespace vopralis {

// Whether a question's answers speak of one another, so that shuffling them would change
// what they say: "1) и 2)", "ответы 1 и 3", "все ответы верны", "ни один из ответов".
// The answers' texts are looked at, case and ё/е aside, for
// - an answer's label: a digit 1 to 5 followed by ")", not part of a longer number;
// - a word for an answer followed by a number 1 to 5 (not a longer or decimal number such as
//   "ответ 1.5"): "ответ 2", "варианты 1 и 3", "пункт №4";
// - words that take in the other answers as a whole: "все ответы", "все перечисленные",
//   "все вышеуказанные", "ни один из", "оба ответа", "все верны", "предыдущий" and the like
//   (the list is kLinkingWords in linked_answers.cpp).
// Such a question keeps its answers' order in a shuffled variant. A wrong guess either way
// costs little: a question kept in order is only less shuffled.
bool AnswersReferToEachOther(const Question& question);

}  // namespace vopralis
