/*
 * Looks up each word of a text block in SpellingSupport as Qt highlights it. A pending word sets a
 * flag, and answersArrived highlights the whole document again if the flag is set.
 */
#include "platform/spelling/spelling_highlighter.h"

#include "platform/spelling/spelling_support.h"
#include "platform/spelling/word_scanner.h"

namespace vopralis {

namespace {

QTextCharFormat unknownWordFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

}  // namespace

SpellingHighlighter::SpellingHighlighter(SpellingSupport& support, QTextDocument* document)
    : QSyntaxHighlighter(document), m_support(support) {}

void SpellingHighlighter::answersArrived() {
    if (!m_waiting) return;
    // Must be cleared before rehighlight(), which runs highlightBlock at once and may set it again
    // for words still pending; clearing it afterwards would make the next answersArrived return
    // early.
    m_waiting = false;
    rehighlight();
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    static const QTextCharFormat unknown = unknownWordFormat();
    ScanWords(text, [&](qsizetype start, qsizetype length) {
        switch (m_support.lookUp(QStringView(text).mid(start, length))) {
            case SpellingSupport::Word::Unknown:
                setFormat(static_cast<int>(start), static_cast<int>(length), unknown);
                break;
            case SpellingSupport::Word::Pending:
                m_waiting = true;
                break;
            case SpellingSupport::Word::Known:
                break;
        }
    });
}

}  // namespace vopralis
