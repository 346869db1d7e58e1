#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "document/edited_document.h"
#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"

namespace vopralis {

// The questions of slots 1..doc.QuestionCount as a learning system can take them, in
// Unicode, each text made one line as the test file makes it when keepLineBreaks is false.
// Left out, with the reason in the report: the slots in `excluded` (number to reason: the
// checker's errors the teacher chose to skip), a question without text, one with fewer than
// two non-empty answers (Moodle stops the whole import at it), and one whose correct answer is
// not marked or empty (Moodle would take it silently with no correct answer). A picture is
// looked for in `picturesFolder`.
QList<ExportQuestion> SelectForExport(const TestDocument& doc, const QString& picturesFolder,
                                      const QMap<int, QString>& excluded, bool keepLineBreaks,
                                      ExchangeReport& report);

// A question's title for a learning system: the beginning of its text.
QString QuestionTitle(const QString& text, int number);

}  // namespace vopralis
