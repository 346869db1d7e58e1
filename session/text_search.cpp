/*
 * Finds, counts and replaces a byte pattern in the texts of a question table. The constructor
 * builds a fold table and folds the pattern with it; searches fold the text the same way and
 * compare bytes, so a position in the folded copy is also one in the original. next walks the
 * fields as a ring and leaves the work inside a field to indexIn and lastIndexIn. Folded copies
 * share one mutable buffer, so a view from folded lasts only until the next fold, and two threads
 * must not search with one object at once.
 */
#include "session/text_search.h"

#include "core/ansi.h"

namespace vopralis {

namespace {

// The byte of the code page's small letter for a capital one; itself otherwise.
char lowerByte(char b) {
    const QString c = FromAnsi(QByteArrayView(&b, 1)).toLower();
    // A small letter that does not come back as exactly one byte is refused, since folding must
    // keep the length of a text.
    const std::optional<QByteArray> lower = ToAnsi(c);
    return lower && lower->size() == 1 ? lower->at(0) : b;
}

}  // namespace

TextSearch::TextSearch(SearchOptions options) : m_options(std::move(options)) {
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        if (!m_options.matchCase) c = lowerByte(c);
        if (m_options.foldYo) {
            // ё to е and Ё to Е, in Windows-1251.
            if (c == '\xB8') c = '\xE5';
            // Ё gets here unchanged only when case matters; otherwise lowerByte has made it ё and
            // the line above has made that е.
            if (c == '\xA8') c = '\xC5';
        }
        m_fold[b] = c;
        if (c != static_cast<char>(b)) m_folds = true;
    }
    m_pattern = m_options.pattern;
    if (m_folds)
        for (char& c : m_pattern) c = m_fold[static_cast<unsigned char>(c)];
}

bool TextSearch::searches(int field) const {
    switch (m_options.scope) {
        case SearchScope::Questions:
            return field == 0;
        case SearchScope::Answers:
            return field > 0;
        default:
            return true;
    }
}

QByteArrayView TextSearch::folded(QByteArrayView text) const {
    // When the table changes no byte, the view is of the caller's own bytes and nothing is copied.
    if (!m_folds) return text;
    m_buffer.resize(text.size());
    char* out = m_buffer.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = m_fold[static_cast<unsigned char>(text[i])];
    return QByteArrayView(m_buffer.constData(), text.size());
}

qsizetype TextSearch::indexIn(QByteArrayView text, qsizetype from) const {
    // The sizes are signed, so a text shorter than the pattern gives a negative limit and leaves
    // here even for `from` 0.
    if (isEmpty() || from > text.size() - m_pattern.size()) return -1;
    return folded(text).indexOf(m_pattern, from);
}

qsizetype TextSearch::lastIndexIn(QByteArrayView text, qsizetype before) const {
    if (isEmpty() || before <= 0) return -1;
    // A hit starting before `before` may reach past it.
    const qsizetype end = std::min(text.size(), before - 1 + m_pattern.size());
    // With a pattern of 3 bytes and `before` 5, the last start allowed is 4, so the first 5 - 1 +
    // 3 = 7 bytes are searched.
    return folded(text.first(end)).lastIndexOf(m_pattern);
}

bool TextSearch::matchesAt(QByteArrayView text, qsizetype position) const {
    if (isEmpty() || position < 0 || position + m_pattern.size() > text.size()) return false;
    return folded(text.sliced(position, m_pattern.size())) == QByteArrayView(m_pattern);
}

const QByteArray& TextSearch::fieldText(const Question& q, int field) {
    return field == 0 ? q.question : q.answers[field - 1];
}

std::optional<TextHit> TextSearch::next(const QuestionTable& table, int count, const TextHit& from,
                                        bool forward) const {
    if (isEmpty() || count < 1) return std::nullopt;
    const int fields = count * SearchFields;
    // Fields in order through the test, from the one of `from`, round to it again.
    const int start = (std::clamp(from.question, 1, count) - 1) * SearchFields +
                      std::clamp(from.field, 0, SearchFields - 1);
    // One step more than there are fields: the starting field is visited first for what lies
    // beyond `from` and last for the rest.
    for (int step = 0; step <= fields; ++step) {
        // The second modulo keeps the index from going negative. With 2 questions (12 fields), one
        // step back from field 0 gives (-1 + 12) % 12 = 11, which is question 2, field 5.
        const int at = ((forward ? start + step : start - step) % fields + fields) % fields;
        const int question = at / SearchFields + 1;
        const int field = at % SearchFields;
        if (!searches(field)) continue;
        const QByteArray& text = fieldText(table.slot(question), field);
        qsizetype position = -1;
        // A hit is passed by one byte, not by its length, so overlapping hits are visited: "aa" in
        // "aaa" is found at 0, then at 1. With length 0 a hit right at the position counts.
        if (step == 0 && forward)
            position = indexIn(text, from.position + (from.length > 0 ? 1 : 0));
        else if (step == 0)
            position = lastIndexIn(text, from.position);
        else if (step == fields && forward)
            // Back at the start: only what lies before it.
            position = [&] {
                // The limit is where step 0 began, so the two visits leave no gap, and a test's
                // only hit is found again when `from` is that hit.
                const qsizetype p = indexIn(text, 0);
                return p >= 0 && p < from.position + (from.length > 0 ? 1 : 0) ? p : -1;
            }();
        else if (step == fields)
            position = [&] {
                // Step 0 took the hits before `from`, so the last hit of the whole text counts
                // only from that position on, `from` itself included.
                const qsizetype p = lastIndexIn(text, text.size() + 1);
                return p >= from.position ? p : -1;
            }();
        else
            position = forward ? indexIn(text, 0) : lastIndexIn(text, text.size() + 1);
        if (position >= 0) return TextHit{question, field, position, m_pattern.size()};
    }
    return std::nullopt;
}

int TextSearch::countIn(const QuestionTable& table, int count) const {
    int hits = 0;
    for (int n = 1; n <= count; ++n)
        for (int field = 0; field < SearchFields; ++field) {
            if (!searches(field)) continue;
            const QByteArrayView text = folded(fieldText(table.slot(n), field));
            // Stepping by the pattern's length keeps hits apart: "aa" in "aaaa" counts 2. The
            // isEmpty test stops an empty pattern, whose step of 0 would not end.
            for (qsizetype p = text.indexOf(m_pattern); p >= 0 && !isEmpty();
                 p = text.indexOf(m_pattern, p + m_pattern.size()))
                ++hits;
        }
    return hits;
}

QByteArray TextSearch::replacedIn(const QByteArray& text, const QByteArray& replacement,
                                  int& replaced) const {
    replaced = 0;
    if (isEmpty()) return text;
    const QByteArrayView view = folded(text);
    qsizetype p = view.indexOf(m_pattern);
    if (p < 0) return text;
    QByteArray out;
    qsizetype done = 0;
    for (; p >= 0; p = view.indexOf(m_pattern, p + m_pattern.size())) {
        // Positions come from the folded view but the bytes from `text`, so what is kept retains
        // its case and ё. Ignoring case, "ab" replaced by "-" in "xAbyab" gives "x-y-".
        out.append(QByteArrayView(text).sliced(done, p - done));
        out.append(replacement);
        done = p + m_pattern.size();
        ++replaced;
    }
    out.append(QByteArrayView(text).sliced(done));
    return out;
}

}  // namespace vopralis
