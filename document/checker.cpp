#include "document/checker.h"

#include <QHash>
#include <QMultiHash>
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/ansi.h"

namespace vopralis {

namespace {

// Texts compare as a teacher reads them: spaces at the ends and letter case do not count.
// The rules of Unicode for the characters of the code page, taken once into tables over the
// 256 bytes, so that a check decodes nothing: it runs on every change in the editor.
struct ByteRules {
    std::array<bool, 256> space{};
    std::array<std::uint8_t, 256> foldClass{};  // the lowest byte with the same folded letter
};

const ByteRules& byteRules() {
    static const ByteRules rules = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        const QString characters = FromAnsi(all);
        ByteRules r;
        for (int b = 0; b < 256; ++b) {
            r.space[b] = characters[b].isSpace();
            const char32_t folded = QChar::toCaseFolded(characters[b].unicode());
            int first = 0;
            while (QChar::toCaseFolded(characters[first].unicode()) != folded) ++first;
            r.foldClass[b] = static_cast<std::uint8_t>(first);
        }
        return r;
    }();
    return rules;
}

// The text less the spaces at its ends (the same as QString::trimmed on the decoded text).
QByteArrayView trimmedText(QByteArrayView text) {
    const ByteRules& rules = byteRules();
    auto isSpace = [&](char c) { return rules.space[static_cast<unsigned char>(c)]; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

bool sameLetters(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    const ByteRules& rules = byteRules();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (rules.foldClass[static_cast<unsigned char>(a[i])] !=
            rules.foldClass[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

// A hash of the text as sameLetters compares it, so that equal texts are found without
// comparing every pair of questions.
size_t foldedHash(QByteArrayView text) {
    const ByteRules& rules = byteRules();
    size_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= rules.foldClass[static_cast<unsigned char>(c)];
        hash *= 1099511628211ULL;
    }
    return hash;
}

// For each question (0-based) the number of an earlier one with the same text, or 0. Only
// texts of the same length are hashed, and only those of the same hash compared.
QList<int> earlierSameTexts(const QuestionTable& table, int questionCount) {
    QList<int> same(questionCount, 0);
    QHash<qsizetype, QList<int>> byLength;
    for (int n = 1; n <= questionCount; ++n) {
        const QByteArrayView text = trimmedText(table.slot(n).question);
        if (!text.isEmpty()) byLength[text.size()].append(n);  // an empty one is an error
    }
    for (const QList<int>& numbers : std::as_const(byLength)) {
        if (numbers.size() < 2) continue;
        QMultiHash<size_t, int> seen;
        for (const int n : numbers) {  // in order
            const QByteArrayView text = trimmedText(table.slot(n).question);
            const size_t hash = foldedHash(text);
            for (auto it = seen.constFind(hash); it != seen.cend() && it.key() == hash; ++it) {
                if (sameLetters(trimmedText(table.slot(it.value()).question), text) &&
                    (same[n - 1] == 0 || it.value() < same[n - 1]))
                    same[n - 1] = it.value();
            }
            seen.insert(hash, n);
        }
    }
    return same;
}

class FindingList {
public:
    explicit FindingList(int question) : m_question(question) {}
    void error(const QString& message) { m_errors.append({m_question, Severity::Error, message}); }
    void warning(const QString& message) {
        m_warnings.append({m_question, Severity::Warning, message});
    }
    void appendTo(QList<Finding>& out) const { out << m_errors << m_warnings; }

private:
    int m_question;
    QList<Finding> m_errors;
    QList<Finding> m_warnings;
};

void checkSettings(const TestSettings& s, int questionCount, FindingList& out) {
    if (questionCount == 0) out.warning(QStringLiteral("в тесте нет вопросов"));
    if (s.AskCount == 0)
        out.warning(QStringLiteral("«Задавать вопросов» равно 0: тест задаст все вопросы"));
    else if (s.AskCount > questionCount)
        out.warning(QStringLiteral("«Задавать вопросов» (%1) больше, чем вопросов в тесте (%2)")
                        .arg(s.AskCount)
                        .arg(questionCount));
    if (s.TestTime == 0) out.warning(QStringLiteral("«Время» равно 0"));

    const int percents[] = {s.Grade5Percent, s.Grade4Percent, s.Grade3Percent};
    for (int i = 0; i < 3; ++i)
        if (percents[i] > 100)
            out.warning(
                QStringLiteral("процент оценки «%1» больше 100 (%2)").arg(5 - i).arg(percents[i]));
    // A lower grade needs fewer correct answers, or it can never be given.
    for (int i = 1; i < 3; ++i)
        if (percents[i] >= percents[i - 1])
            out.warning(
                QStringLiteral("процент оценки «%1» (%2) не меньше процента оценки «%3» (%4)")
                    .arg(5 - i)
                    .arg(percents[i])
                    .arg(6 - i)
                    .arg(percents[i - 1]));
}

void checkPicture(const QByteArray& name, const PictureProbe& pictures, FindingList& out) {
    // A name under four characters is neither shown nor written: the question has no picture.
    if (!HasPictureName(name)) return;
    if (!IsShowablePictureName(name)) {
        out.error(QStringLiteral("имя рисунка «%1» содержит папку: рисунок берётся только из "
                                 "папки рисунков")
                      .arg(FromAnsi(name)));
        return;
    }
    switch (pictures.probe(name)) {
        case PictureState::Readable:
            return;
        case PictureState::Missing:
            out.error(QStringLiteral("рисунка «%1» нет в папке рисунков").arg(FromAnsi(name)));
            return;
        case PictureState::Unreadable:
            out.error(QStringLiteral("рисунок «%1» не читается: файл повреждён или его формат "
                                     "не поддерживается")
                          .arg(FromAnsi(name)));
            return;
    }
}

void checkQuestion(const Question& q, const PictureProbe& pictures, FindingList& out) {
    if (trimmedText(q.question).isEmpty()) out.error(QStringLiteral("текст вопроса пуст"));

    std::array<QByteArrayView, AnswersPerQuestion> answers;
    int withText = 0;
    for (int k = 0; k < AnswersPerQuestion; ++k) {
        answers[k] = trimmedText(q.answers[k]);
        if (!answers[k].isEmpty()) ++withText;
    }
    const bool marked = q.rightAnswer >= 1 && q.rightAnswer <= AnswersPerQuestion;
    if (!marked)
        out.error(QStringLiteral("не отмечен правильный ответ"));
    else if (answers[q.rightAnswer - 1].isEmpty())
        out.error(QStringLiteral("правильный ответ %1 пуст").arg(q.rightAnswer));
    if (withText < 2) out.error(QStringLiteral("меньше двух ответов с текстом"));
    checkPicture(q.picture, pictures, out);

    for (int k = 0; k < AnswersPerQuestion; ++k) {
        if (answers[k].isEmpty()) {
            // With fewer than two answers the error above already says it.
            if (withText >= 2 && k + 1 != q.rightAnswer)
                out.warning(QStringLiteral("ответ %1 пуст").arg(k + 1));
            continue;
        }
        const auto same = std::find_if(answers.begin(), answers.begin() + k, [&](QByteArrayView a) {
            return sameLetters(a, answers[k]);
        });
        if (same != answers.begin() + k)
            out.warning(QStringLiteral("ответ %1 совпадает с ответом %2")
                            .arg(k + 1)
                            .arg(same - answers.begin() + 1));
    }
}

}  // namespace

QList<Finding> CheckTest(const TestSettings& settings, const QuestionTable& table,
                         int questionCount, const PictureProbe& pictures) {
    QList<Finding> findings;
    questionCount = std::clamp(questionCount, 0, MaxQuestions);
    FindingList whole(0);
    checkSettings(settings, questionCount, whole);
    whole.appendTo(findings);
    const QList<int> sameTexts = earlierSameTexts(table, questionCount);
    for (int n = 1; n <= questionCount; ++n) {
        FindingList own(n);
        checkQuestion(table.slot(n), pictures, own);
        // Insert question leaves an untouched copy behind when the teacher moves on.
        if (const int earlier = sameTexts[n - 1])
            own.warning(
                QStringLiteral("текст вопроса совпадает с текстом вопроса %1").arg(earlier));
        own.appendTo(findings);
    }
    return findings;
}

QList<Finding> CheckTest(const TestDocument& doc, const PictureProbe& pictures) {
    return CheckTest(doc.settings, doc.table, doc.QuestionCount, pictures);
}

bool HasErrors(const QList<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

QString SeverityName(Severity severity) {
    return severity == Severity::Error ? QStringLiteral("ошибка")
                                       : QStringLiteral("предупреждение");
}

}  // namespace vopralis
