#pragma once

#include <QList>
#include <QString>

#include "exchange/exchange_question.h"

namespace vopralis {

// Reads the questions of a GIFT text (as DecodeTextFile gives it). Questions are paragraphs
// parted by blank lines; comment lines (//) and $CATEGORY: lines are skipped. A question
// with answers in the middle of its text ("missing word") gets "_____" in their place. One
// whose answers are not a choice (true/false, short answer, numerical, matching, essay, a
// description) carries the reason in `unsupported`. A partly right answer (~%50%) counts as
// a right one. Feedback (#...) is dropped. Texts are read as Moodle reads them: HTML (with
// their line breaks) unless marked [plain] or [markdown]; an answer takes the question's
// format unless it has a mark of its own, which is taken off.
// Answers past MaxKeptAnswers are counted only.
QList<ReadQuestion> ReadGift(const QString& text);

// The same, handing each question to `sink` as its paragraph ends, until the sink says stop.
// A paragraph too long for any test is not gathered to its end: it comes as `unsupported`.
void ReadGift(const QString& text, const ReadQuestionSink& sink);

}  // namespace vopralis
