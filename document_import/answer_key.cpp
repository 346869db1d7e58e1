/*
 * Recognises a teacher's answer key in three shapes: a heading, a line of number and label pairs,
 * and a two-cell table row. Labels become 0-based places through one shared function, and the
 * readers add to the caller's map only once the whole line or row has been accepted.
 */
#include "document_import/answer_key.h"

#include <QRegularExpression>

namespace vopralis {

namespace {

constexpr auto kPattern =
    QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

}  // namespace

int KeyAnswerIndex(const QString& label) {
    if (label.size() != 1) return -1;
    const QChar c = label[0].toLower();
    if (c >= u'а' && c <= u'д') return c.unicode() - u'а';
    if (c >= u'a' && c <= u'e') return c.unicode() - u'a';
    if (c >= u'1' && c <= u'5') return c.unicode() - u'1';
    if (c == u'с') return 2;
    if (c == u'е') return 4;
    return -1;
}

// A heading with nothing after it gives an empty string, not nullopt. The letter check refuses a
// longer word such as "ключик".
std::optional<QString> KeyHeadingRest(const QString& line) {
    static const QRegularExpression heading(
        QStringLiteral(R"(^\s*(?:ключи?|ответы)(?!\p{L})(?:\s+к\s+тесту)?\s*[:\-–—]?\s*(.*)$)"),
        kPattern);
    const QRegularExpressionMatch m = heading.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

bool ReadKeyPairs(const QString& line, QMap<int, int>& key) {
    // A digit answer needs a sign before it, so "12" is no pair, while a letter may follow
    // directly, as in "1б".
    static const QRegularExpression pair(
        QStringLiteral(R"((\d{1,3})\s*(?:[-–—.:)=]\s*([1-5])(?!\d)|(?:[-–—.:)=]\s*)?)"
                       R"(([а-дa-eсе])(?!\p{L})\)?))"),
        kPattern);
    static const QRegularExpression separators(QStringLiteral(R"(^[\s,;.]*$)"));
    // For "1-б; 2) а" this collects {1: 1, 2: 0} and leaves "; " in `rest`, which passes as
    // separators. A leftover word would reject the line with `key` untouched.
    QMap<int, int> found;
    qsizetype at = 0;
    QString rest;
    for (auto it = pair.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rest += line.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString label = m.hasCaptured(2) ? m.captured(2) : m.captured(3);
        found.insert(m.captured(1).toInt(), KeyAnswerIndex(label));
    }
    rest += line.mid(at);
    if (found.isEmpty() || !separators.match(rest).hasMatch()) return false;
    key.insert(found);
    return true;
}

bool ReadKeyRow(const QStringList& cells, QMap<int, int>& key) {
    if (cells.size() != 2) return false;
    static const QRegularExpression number(QStringLiteral(R"(^\s*(\d{1,3})\s*[.)]?\s*$)"));
    static const QRegularExpression label(QStringLiteral(R"(^\s*(\S)\s*\)?\s*$)"));
    const QRegularExpressionMatch n = number.match(cells[0]);
    const QRegularExpressionMatch l = label.match(cells[1]);
    if (!n.hasMatch() || !l.hasMatch() || KeyAnswerIndex(l.captured(1)) < 0) return false;
    key.insert(n.captured(1).toInt(), KeyAnswerIndex(l.captured(1)));
    return true;
}

}  // namespace vopralis
