#pragma once

// A test of n questions with texts of a given size, the same in the test and in the writer
// process it kills.

#include <QByteArray>

#include "document/edited_document.h"

namespace vopralis::testing {

inline constexpr int LargeTextSize = 16 * 1024;

inline QByteArray recoveryText(int size, int seed) {
    QByteArray text(size, Qt::Uninitialized);
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(0xC0 + (state >> 16) % 64);  // Cyrillic letters
    }
    return text;
}

inline TestDocument recoveryTestDocument(int count, int textSize) {
    TestDocument doc;
    doc.settings = SettingsFromValues({10, 45, 90, 75, 60});
    for (int n = 1; n <= count; ++n) {
        Question q;
        q.question = recoveryText(textSize, n);
        for (int k = 0; k < AnswersPerQuestion; ++k)
            q.answers[k] = recoveryText(textSize / 4, n * 7 + k);
        q.rightAnswer = n % 6;
        doc.table.setSlot(n, q);
    }
    doc.QuestionCount = static_cast<std::uint8_t>(count);
    return doc;
}

}  // namespace vopralis::testing
