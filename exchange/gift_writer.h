#pragma once

#include <QIODevice>
#include <QList>

#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"

namespace vopralis {

// Writes the questions in GIFT (UTF-8), one a paragraph: "::title::[html]text{" then "=right"
// and "~wrong" lines for the answers with text and "}". Texts are HTML (PlainTextToHtml), so
// that Moodle shows them as typed; then the characters ~ = # { } : and \ are escaped with a
// backslash. GIFT has no pictures: a question with one
// goes without it, and the report notes which. Counts the questions written in report.done. False
// with a Russian message in *error when a write fails.
bool WriteGift(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
               QString* error);

// A text with GIFT's special characters escaped.
QString GiftEscape(const QString& text);

}  // namespace vopralis
