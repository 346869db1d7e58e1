#pragma once

#include <QList>
#include <QString>

#include "exchange/exchange_question.h"

namespace vopralis {

// Reads the questions of an Aiken text (as DecodeTextFile gives it), in Moodle's form and in
// the forms a Russian teacher types: answers "A)" or "A." in Latin or Cyrillic letters
// ("А)".."Д)") or digits ("1)".."5)"), the key "ANSWER:" or "ОТВЕТ:". A question's first line
// is always its text (so "1) Сколько..." numbers a question); further lines before the first
// answer continue it, lines after an answer continue that answer. The key names an answer by
// its label; a Latin letter also finds the Cyrillic one that looks the same, and the reverse;
// a key of another kind than the labels (a letter under numbered answers) names a place.
// A question without a key, or whose key names no answer, carries the reason in
// `unsupported`.
// Answers past MaxKeptAnswers are counted only.
QList<ReadQuestion> ReadAiken(const QString& text);

// The same, handing each question to `sink` as its key line ends it, until the sink says stop.
void ReadAiken(const QString& text, const ReadQuestionSink& sink);

}  // namespace vopralis
