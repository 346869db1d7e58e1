#pragma once

#include <QString>

namespace vopralis {

// HTML as a learning system stores it, turned into one line of plain text: tags dropped
// (a line break, paragraph, list item, table cell and other blocks give one space; scripts,
// styles and comments give nothing), runs of white space in the markup made one space, the
// ends trimmed, then entities decoded (named ones of HTML in common use, and numeric ones).
// Entities come last, so an entity space (&#32;) survives as written.
QString HtmlToPlainText(const QString& html);

// Plain text as HTML that HtmlToPlainText reads back as the same text, except that a line
// break (CR LF, CR or LF), written as <br>, comes back as a space: & < > " escaped, and each
// space that the markup would lose (at the ends, after another space), each tab and form
// feed written as a character reference.
QString PlainTextToHtml(const QString& text);

}  // namespace vopralis
