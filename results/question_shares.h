#pragma once
// The share of right answers to each question of a test over a group of attempts: which
// questions a class found hard.

#include <QList>
#include <QString>

#include "results/attempt_record.h"

namespace vopralis {

struct QuestionShare {
    int number = 0;  // in the test
    QString text;    // as asked
    int asked = 0;   // how many of the attempts counted it
    int right = 0;
    int percent() const { return asked > 0 ? right * 100 / asked : 0; }
};

// One row a question of the attempts (all of one test), by number; a question whose text
// differs between attempts (the test was changed) has a row for each text. A question left
// unanswered counts as wrong in an attempt that ended, and not at all in one cut short
// ("прервано"), which never got to it.
QList<QuestionShare> ShareOfRightAnswers(const QList<const AttemptRecord*>& attempts);

}  // namespace vopralis
