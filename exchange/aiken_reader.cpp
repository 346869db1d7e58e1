#include "exchange/aiken_reader.h"

#include <QRegularExpression>

#include "exchange/aiken_lines.h"
#include "exchange/aiken_writer.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

// Latin and Cyrillic capitals that look alike, as keyboards mix them up.
QChar lookAlike(QChar c) {
    static const QString latin = QStringLiteral("ABCEHKMOPTX");
    static const QString cyrillic = QStringLiteral("АВСЕНКМОРТХ");
    if (const qsizetype i = latin.indexOf(c); i >= 0) return cyrillic[i];
    if (const qsizetype i = cyrillic.indexOf(c); i >= 0) return latin[i];
    return c;
}

// The place a label has in its own alphabet: A and А and 1 are the first.
qsizetype placeInAlphabet(QChar c) {
    static const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString cyrillic = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    static const QString digits = QStringLiteral("123456789");
    for (const QString* alphabet : {&latin, &cyrillic, &digits})
        if (const qsizetype i = alphabet->indexOf(c); i >= 0) return i;
    return -1;
}

void setKey(ReadQuestion& q, const QList<QChar>& labels, const QString& key) {
    q.correct = QList<bool>(q.answers.size(), false);
    const QChar letter = key.isEmpty() ? QChar() : key.at(0).toUpper();
    qsizetype index = key.size() == 1 ? labels.indexOf(letter) : -1;
    if (index < 0 && key.size() == 1) index = labels.indexOf(lookAlike(letter));
    // A key of another kind than the labels ("ANSWER: B" under "1) 2) 3)") counts places.
    if (index < 0 && key.size() == 1) {
        const qsizetype place = placeInAlphabet(letter);
        if (place >= 0 && place < labels.size()) index = place;
    }
    if (index < 0) {
        q.unsupported = key.isEmpty()
                            ? QStringLiteral("после «ANSWER:» не указан ответ")
                            : QStringLiteral("ответ «%1» не найден среди вариантов").arg(key);
        return;
    }
    q.correct[index] = true;
}

// The text as it was before WriteAiken kept it visible: zero-width spaces dropped, and each
// non-breaking space after a space a space again.
QString aikenPlain(QString text) {
    text.remove(AikenQuestionMark);
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == AikenSpace && text[i - 1] == u' ') text[i] = u' ';
    return text.trimmed();
}

}  // namespace

void ReadAiken(const QString& text, const ReadQuestionSink& sink) {
    // "A)первый": a label without the space Moodle needs after it, which Moodle takes for the
    // text of a new question.
    static const QRegularExpression gluedLabel(QStringLiteral("^[A-Z][).][^ \\t]"));
    ReadQuestion q;
    QList<QChar> labels;
    bool open = false;
    int count = 0;
    bool going = true;
    auto close = [&](bool keyed) {
        if (!open) return;
        if (!keyed && q.unsupported.isEmpty())
            q.unsupported = QStringLiteral("нет строки «ANSWER:» с правильным ответом");
        if (q.answers.isEmpty() && q.unsupported.isEmpty())
            q.unsupported = QStringLiteral("нет вариантов ответа");
        going = sink(std::move(q));
        open = false;
    };
    auto start = [&](const QString& line) {
        q = ReadQuestion();
        q.number = ++count;
        labels.clear();
        q.text = aikenPlain(line);
        open = true;
    };
    ForEachLine(text, [&](QStringView raw) {
        const QString line = raw.trimmed().toString();
        if (line.isEmpty()) return true;
        if (!open) {
            start(line);
            return true;
        }
        if (const std::optional<QString> key = ParseAikenKeyLine(line)) {
            if (q.unsupported.isEmpty()) setKey(q, labels, *key);
            close(true);
        } else if (const std::optional<AikenAnswerLine> answer = ParseAikenAnswerLine(line)) {
            // Only the count of answers past those kept matters: no test takes them.
            if (q.answers.size() >= MaxKeptAnswers) {
                ++q.answersNotKept;
            } else {
                labels.append(answer->label);
                q.answers.append(aikenPlain(answer->text));
            }
        } else if (gluedLabel.match(line).hasMatch()) {
            q.unsupported = QStringLiteral(
                                "строка «%1» — не ответ: Moodle ждёт пробел после «%2» и "
                                "начинает с неё новый вопрос")
                                .arg(line, line.left(2));
            close(false);
            if (!going) return false;
            start(line);
        } else if (q.answers.isEmpty()) {
            q.text += u' ' + line;
        } else if (q.answersNotKept == 0) {
            q.answers.last() += u' ' + line;
        }
        return going;
    });
    if (going) close(false);
}

QList<ReadQuestion> ReadAiken(const QString& text) {
    QList<ReadQuestion> questions;
    ReadAiken(text, [&](ReadQuestion&& q) {
        questions.append(std::move(q));
        return true;
    });
    return questions;
}

}  // namespace vopralis
