#pragma once

#include <QStringView>

namespace vopralis {

// The words of a text, for spelling: runs of letters, with a hyphen or apostrophe inside a
// word kept ("кто-то", "O'Neil"). Calls found(start, length) for each word of two letters
// or more; a word with a digit beside it (a code, "5-й") is not a word for spelling.
template <typename Found>
void ScanWords(QStringView text, Found&& found) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto joiner = [](QChar c) { return c == u'-' || c == u'\'' || c == u'\u2019'; };
    while (i < n) {
        if (!text[i].isLetter()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && (text[i].isLetter() ||
                         (joiner(text[i]) && i + 1 < n && text[i + 1].isLetter() && i > start)))
            ++i;
        const bool nextToDigit =
            (start > 0 && text[start - 1].isDigit()) || (i < n && text[i].isDigit()) ||
            (start > 1 && joiner(text[start - 1]) && text[start - 2].isDigit());
        if (i - start >= 2 && !nextToDigit) found(start, i - start);
    }
}

}  // namespace vopralis
