#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>

namespace vopralis {

// The words of a box that its highlighter underlines with a wavy line, in order.
inline QStringList WavyUnderlinedWords(const QPlainTextEdit& box) {
    QStringList words;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

}  // namespace vopralis
