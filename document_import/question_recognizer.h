#pragma once

#include <QList>

#include "document_import/document_content.h"
#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"

namespace vopralis {

struct RecognizedDocument {
    // In document order; `number` is the place among them, 1-based. A question that cannot be
    // one of ours (fewer than two answers, no text) carries the reason in `unsupported`.
    QList<ReadQuestion> questions;
    // What the report adds: text that fits no shape (question 0), and remarks on a question
    // (its `number`), such as a key that names no answer of it.
    QList<ReportEntry> notes;
};

// Finds the questions in a document as teachers write them:
// - a question numbered "1.", "1)", "Вопрос 1.", "№1", or by the document's own list;
// - its answers labelled "а)".."д)", "А)", "a)", "1)", "-", or an automatic list inside it;
// - the correct answer by a leading or trailing "*" or "+", bold, underline or highlighting of
//   the whole answer (unless every answer has it), a line "Ответ: б" or "Правильный ответ: 2"
//   after the answers, or a key at the end ("Ключ: 1-б, 2-а" or a table of numbers and
//   letters), which names a question by its own number;
// - the first picture in the question; a further one is noted.
// Text that fits none of these (a title, an instruction to pupils) is noted as skipped and
// never guessed into a question.
RecognizedDocument RecognizeQuestions(const DocumentContent& content);

}  // namespace vopralis
