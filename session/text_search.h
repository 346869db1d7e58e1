#pragma once

// Finding a text in the questions and answers of a test. Texts are Windows-1251 bytes, one
// byte a character, so positions and lengths count characters; folding case and ё into е
// is a table over the 256 byte values, so a search never decodes a text.

#include <QByteArray>
#include <QList>
#include <array>
#include <optional>

#include "document/question_table.h"

namespace vopralis {

enum class SearchScope { QuestionsAndAnswers, Questions, Answers };

struct SearchOptions {
    QByteArray pattern;  // Windows-1251 bytes; an empty one finds nothing
    SearchScope scope = SearchScope::QuestionsAndAnswers;
    bool matchCase = false;
    bool foldYo = true;  // ё and е are one letter
};

// Where a hit is: field 0 is the question's text, 1..5 its answers; position and length in
// bytes of that text.
struct TextHit {
    int question = 0;
    int field = 0;
    qsizetype position = 0;
    qsizetype length = 0;
    friend bool operator==(const TextHit&, const TextHit&) = default;
};

inline constexpr int SearchFields = 1 + AnswersPerQuestion;

class TextSearch {
public:
    explicit TextSearch(SearchOptions options);

    const SearchOptions& options() const { return m_options; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    // Whether the scope takes field 0..5.
    bool searches(int field) const;

    // The first hit in `text` at or after `from`; -1 for none.
    qsizetype indexIn(QByteArrayView text, qsizetype from = 0) const;
    // The last hit that starts before `before`; -1 for none.
    qsizetype lastIndexIn(QByteArrayView text, qsizetype before) const;
    // Whether the pattern stands at `position` of `text`.
    bool matchesAt(QByteArrayView text, qsizetype position) const;

    // The next hit after `from` (a hit itself is passed over) through questions 1..count,
    // going on from the first question after the last; `forward` false goes back. Nothing when
    // the test holds no hit.
    std::optional<TextHit> next(const QuestionTable& table, int count, const TextHit& from,
                                bool forward) const;
    // The number of hits in questions 1..count, none overlapping.
    int countIn(const QuestionTable& table, int count) const;
    // `text` with every hit (none overlapping, from the start) replaced; `replaced` counts them.
    QByteArray replacedIn(const QByteArray& text, const QByteArray& replacement,
                          int& replaced) const;

private:
    // The text folded as the pattern was, into a buffer kept between calls.
    QByteArrayView folded(QByteArrayView text) const;
    static const QByteArray& fieldText(const Question& q, int field);

    SearchOptions m_options;
    std::array<char, 256> m_fold{};
    bool m_folds = false;
    QByteArray m_pattern;  // folded
    mutable QByteArray m_buffer;
};

}  // namespace vopralis
