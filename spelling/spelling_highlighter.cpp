/*
 * Marks misspelt words block by block with answers that the support object already holds. A word
 * without an answer sets m_waiting, and a later batch that contains a misspelling then redraws the
 * whole box. A misspelt word under the cursor of a focused box is noted in m_skipped instead of
 * being underlined, and once the cursor or the focus leaves it, its block goes through
 * highlightBlock again.
 */
#include "spelling/spelling_highlighter.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "spelling/spelling_support.h"
#include "spelling/word_scanner.h"

namespace vopralis {

namespace {

QTextCharFormat unknownWordFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

}  // namespace

SpellingHighlighter::SpellingHighlighter(SpellingSupport& support, QPlainTextEdit& box)
    : QSyntaxHighlighter(box.document()), m_support(support), m_box(box) {
    connect(&box, &QPlainTextEdit::cursorPositionChanged, this, &SpellingHighlighter::cursorMoved);
    // Leaving the box leaves the word too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old == &m_box) cursorMoved();
    });
}

void SpellingHighlighter::answersArrived(bool anyUnknown) {
    // Pending words are drawn as correct ones, so only a misspelt answer changes the look.
    if (!m_waiting || !anyUnknown) return;
    // Cleared before the redraw, because rehighlight runs highlightBlock at once and that sets the
    // flag again for words still pending.
    m_waiting = false;
    rehighlight();
}

void SpellingHighlighter::cursorMoved() {
    if (m_skipped.block < 0) return;
    const QTextCursor cursor = m_box.textCursor();
    const qsizetype at = cursor.positionInBlock();
    // Both ends count as inside: for a word at 4 to 9, a cursor at 9 is still typing it.
    if (m_box.hasFocus() && cursor.blockNumber() == m_skipped.block && at >= m_skipped.start &&
        at <= m_skipped.end)
        return;
    // The word is left: it is judged now.
    const QTextBlock block = document()->findBlockByNumber(m_skipped.block);
    m_skipped = {};
    if (block.isValid()) rehighlightBlock(block);
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    static const QTextCharFormat unknown = unknownWordFormat();
    const QTextCursor cursor = m_box.textCursor();
    const int blockNumber = currentBlock().blockNumber();
    // The -1 for a cursor in another block can't match, since word starts are never negative.
    const qsizetype cursorAt = cursor.blockNumber() == blockNumber ? cursor.positionInBlock() : -1;
    // A new scan of the block makes its old range stale; a record for another block stays.
    if (m_skipped.block == blockNumber) m_skipped = {};
    ScanWords(text, [&](qsizetype start, qsizetype length) {
        const bool atCursor = cursorAt >= start && cursorAt <= start + length;
        switch (m_support.lookUp(QStringView(text).mid(start, length))) {
            case SpellingSupport::Word::Unknown:
                if (atCursor && m_box.hasFocus()) {
                    m_skipped = {blockNumber, start, start + length};
                    break;
                }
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
