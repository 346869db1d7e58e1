#pragma once

#include <QString>

namespace vopralis {

// HTML as a learning system stores it, turned into one line of plain text: tags dropped
// (a line break, paragraph, list item, table cell and other blocks give one space; scripts,
// styles and comments give nothing), runs of white space in the markup made one space, the
// ends trimmed, then entities decoded (named ones of HTML in common use, and numeric ones).
// Entities come last, so an entity space (&#32;, &#160;) survives; &#160; is read as the
// space PlainTextToHtml kept visible with it, &nbsp; as a non-breaking space.
QString HtmlToPlainText(const QString& html);

// The same, but keeping the lines as a browser shows them: <br> a line break (CR LF), the end
// of a paragraph or other block at least one.
QString HtmlToText(const QString& html);

// Plain text as HTML that a browser shows as the text and HtmlToPlainText reads back as the
// same text, except that a line break (CR LF, CR or LF), written as <br>, comes back as a
// space (HtmlToText keeps it): & < > " escaped; a space between two other characters of a
// line as it is, every other space as &#160;, which a browser does not collapse; a tab and a
// form feed as character references; "@@PLUGINFILE@@", which Moodle would make a link, with
// its '@' as references.
QString PlainTextToHtml(const QString& text);

}  // namespace vopralis
