#pragma once

#include <QSyntaxHighlighter>

namespace vopralis {

class SpellingSupport;

// Underlines unknown words with a red wavy line. It only looks words up in what
// SpellingSupport already knows; words it does not know yet are handed over to be checked
// off the typing path, and the block is drawn again once their answers are in.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellingHighlighter(SpellingSupport& support, QTextDocument* document);

    // Draws again where words were waiting for their answers.
    void answersArrived();

protected:
    void highlightBlock(const QString& text) override;

private:
    SpellingSupport& m_support;
    bool m_waiting = false;
};

}  // namespace vopralis
