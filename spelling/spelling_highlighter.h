#pragma once

#include <QSyntaxHighlighter>

class QPlainTextEdit;

namespace vopralis {

class SpellingSupport;

// Underlines unknown words with a red wavy line. It only looks words up in what
// SpellingSupport already knows; words it does not know yet are handed over to be checked
// off the typing path, and the box is drawn again once an answer changes an underline.
// The word at the text cursor is not underlined while it is being typed.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellingHighlighter(SpellingSupport& support, QPlainTextEdit& box);

    // Answers for queued words are in; `anyUnknown` when one of them is misspelt.
    void answersArrived(bool anyUnknown);

protected:
    void highlightBlock(const QString& text) override;

private:
    void cursorMoved();

    SpellingSupport& m_support;
    QPlainTextEdit& m_box;
    bool m_waiting = false;
    // The word left out because the cursor was in it: block number and range in the block.
    struct Skipped {
        int block = -1;
        qsizetype start = 0;
        qsizetype end = 0;
    } m_skipped;
};

}  // namespace vopralis
