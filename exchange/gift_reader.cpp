#include "exchange/gift_reader.h"

#include <QRegularExpression>

#include "document/file_reader.h"
#include "exchange/gift_syntax.h"
#include "exchange/html_text.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

// A question longer than a whole test file could hold is not gathered any further.
constexpr qsizetype MaxParagraphLength = MaxTestFileBytes;

// Hands each question's paragraph (lines between blank lines, comments left out) to
// `paragraph` as soon as it ends, keeping none; stops when it returns false. A paragraph cut
// at MaxParagraphLength comes with `whole` false.
void forEachParagraph(QStringView text,
                      const std::function<bool(const QString&, bool whole)>& paragraph) {
    QString current;
    bool started = false;
    bool whole = true;
    bool going = true;
    auto finish = [&] {
        if (started) going = paragraph(current, whole);
        current.clear();
        started = false;
        whole = true;
    };
    ForEachLine(text, [&](QStringView line) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u"//") || trimmed.startsWith(u"$CATEGORY:")) return true;
        if (trimmed.isEmpty()) {
            finish();
            return going;
        }
        if (current.size() + line.size() >= MaxParagraphLength) {
            whole = false;
        } else if (whole) {
            if (started) current += u'\n';
            current += line;
        }
        started = true;
        return true;
    });
    if (going) finish();
}

QString plain(QStringView escaped, GiftTextFormat format) {
    // A line break in the file is white space; only the escaped one (\n) is a line break.
    QString raw = escaped.toString();
    raw.replace(u'\n', u' ');
    QString text = GiftUnescape(raw).trimmed();
    switch (format) {
        case GiftTextFormat::Moodle:
            // Moodle's auto-format is HTML in which a line break stays one.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
            return HtmlToText(text);
        case GiftTextFormat::Html:
            return HtmlToText(text);
        case GiftTextFormat::Plain:
        case GiftTextFormat::Markdown:
            break;
    }
    return text;
}

// The text's own format mark taken off, as Moodle takes it; `fallback` without one.
GiftTextFormat takeFormatMark(QStringView& text, GiftTextFormat fallback) {
    text = text.trimmed();
    const std::optional<GiftFormatMarkInfo> mark = GiftFormatMark(text.toString());
    if (!mark) return fallback;
    text = text.mid(mark->length);
    return mark->format;
}

// Drops the feedback: everything from the first unescaped '#'.
QStringView withoutFeedback(QStringView answer) {
    const qsizetype hash = FindUnescaped(answer, u'#');
    return hash < 0 ? answer : answer.left(hash);
}

QString answersKind(QStringView answers) {
    const QString trimmed = answers.trimmed().toString();
    if (trimmed.isEmpty()) return QStringLiteral("эссе");
    if (trimmed.startsWith(u'#')) return QStringLiteral("числовой ответ");
    static const QRegularExpression trueFalse(QStringLiteral("^(T|F|TRUE|FALSE)\\s*(#|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (trueFalse.match(trimmed).hasMatch()) return QStringLiteral("верно/неверно");
    if (FindUnescaped(answers, u'~') < 0) {
        for (qsizetype i = FindUnescaped(answers, u'-'); i >= 0;
             i = FindUnescaped(answers, u'-', i + 1))
            if (i + 1 < answers.size() && answers[i + 1] == u'>')
                return QStringLiteral("на соответствие");
        return QStringLiteral("короткий ответ");
    }
    return {};
}

// Splits "=a ~b ~%50%c" into its answers, each with its leading mark.
void readAnswers(QStringView answers, GiftTextFormat format, ReadQuestion& q) {
    qsizetype start = -1;
    auto finish = [&](qsizetype end) {
        if (start < 0) return;
        QStringView answer = answers.mid(start, end - start);
        bool right = answer.front() == u'=';
        answer = answer.mid(1);
        // Moodle reads a weight after '~' only; after '=' it is part of the text.
        static const QRegularExpression weight(QStringLiteral("^\\s*%(-?[0-9.]+)%"));
        const QRegularExpressionMatch m =
            right ? QRegularExpressionMatch() : weight.match(answer.toString());
        if (m.hasMatch()) {
            right = m.captured(1).toDouble() > 0;
            answer = answer.mid(m.capturedLength());
        }
        if (q.answers.size() >= MaxKeptAnswers) {
            ++q.answersNotKept;
            return;
        }
        answer = withoutFeedback(answer);
        const GiftTextFormat own = takeFormatMark(answer, format);
        q.answers.append(plain(answer, own));
        q.correct.append(right);
    };
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (answers[i] == u'\\') {
            ++i;
            continue;
        }
        if (answers[i] == u'=' || answers[i] == u'~') {
            finish(i);
            start = i;
        }
    }
    finish(answers.size());
}

ReadQuestion readQuestion(const QString& paragraph, int number) {
    ReadQuestion q;
    q.number = number;
    QStringView rest(paragraph);
    rest = rest.trimmed();
    if (rest.startsWith(u"::")) {
        for (qsizetype i = FindUnescaped(rest, u':', 2); i >= 0;
             i = FindUnescaped(rest, u':', i + 1)) {
            if (i + 1 < rest.size() && rest[i + 1] == u':') {
                rest = rest.mid(i + 2).trimmed();
                break;
            }
        }
    }
    // Without a mark, Moodle reads its own auto-format: HTML.
    const GiftTextFormat format = takeFormatMark(rest, GiftTextFormat::Moodle);
    const qsizetype open = FindUnescaped(rest, u'{');
    const qsizetype close = open < 0 ? -1 : FindUnescaped(rest, u'}', open + 1);
    if (open < 0 || close < 0) {
        q.text = plain(rest, format);
        q.unsupported = QStringLiteral("нет ответов (описание)");
        return q;
    }
    const QString before = plain(rest.left(open), format);
    const QString after = plain(rest.mid(close + 1), format);
    q.text = after.isEmpty() ? before : before + QStringLiteral(" _____ ") + after;
    const QStringView answers = rest.mid(open + 1, close - open - 1);
    const QString kind = answersKind(answers);
    if (!kind.isEmpty()) {
        q.unsupported = QStringLiteral("вопрос типа «%1», а не с выбором ответа").arg(kind);
        return q;
    }
    readAnswers(answers, format, q);
    return q;
}

}  // namespace

void ReadGift(const QString& text, const ReadQuestionSink& sink) {
    int number = 0;
    forEachParagraph(text, [&](const QString& paragraph, bool whole) {
        ++number;
        if (whole) return sink(readQuestion(paragraph, number));
        ReadQuestion tooLong;
        tooLong.number = number;
        tooLong.unsupported = QStringLiteral("вопрос длиннее %1 символов: тест его не вместит")
                                  .arg(MaxParagraphLength);
        return sink(std::move(tooLong));
    });
}

QList<ReadQuestion> ReadGift(const QString& text) {
    QList<ReadQuestion> questions;
    ReadGift(text, [&](ReadQuestion&& q) {
        questions.append(std::move(q));
        return true;
    });
    return questions;
}

}  // namespace vopralis
