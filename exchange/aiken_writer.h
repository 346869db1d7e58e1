#pragma once

#include <QIODevice>
#include <QList>

#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"

namespace vopralis {

// Writes the questions in Aiken (UTF-8), their texts already made one line (SelectForExport
// without line breaks): the question on one line, the answers with text as "A) ..." to
// "E) ..." in Latin letters (the only ones Moodle takes), then "ANSWER: X" and a blank line.
// A question text that would read as an answer or answer line ("B) ...", "ANSWER: ...",
// also "Б) ...", "2) ...", "ОТВЕТ: ...") begins with a zero-width space, which no reader
// takes as a letter and AikenReader drops again. Each space after another is written as a
// non-breaking space (AikenSpace), and a text of one character gets one after it, so that
// Moodle shows the line as it is typed. Aiken has no pictures and no titles: a
// question with a picture goes without it, and the report notes which. Counts the questions
// written in report.done. False with a Russian message in *error when a write fails.
bool WriteAiken(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
                QString* error);

// The mark that keeps a question line from reading as an answer line.
inline constexpr char16_t AikenQuestionMark = u'\u200B';
// The space written for each space after another, so that Moodle shows a run of them.
inline constexpr char16_t AikenSpace = u'\u00A0';

}  // namespace vopralis
