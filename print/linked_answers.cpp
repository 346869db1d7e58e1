#include "print/linked_answers.h"

#include <QRegularExpression>

#include "core/ansi.h"

namespace vopralis {

namespace {

// Beginnings of words that take in the other answers; the texts are lower case, ё as е.
const QStringList kLinkingWords = {
    QStringLiteral("все ответы"),       QStringLiteral("всех ответов"),
    QStringLiteral("все варианты"),     QStringLiteral("все перечисл"),
    QStringLiteral("все вышеперечисл"), QStringLiteral("вышеперечисл"),
    QStringLiteral("все указанн"),      QStringLiteral("все вышеуказ"),
    QStringLiteral("вышеуказ"),         QStringLiteral("все приведенн"),
    QStringLiteral("все названн"),      QStringLiteral("ни один из"),
    QStringLiteral("ни одного из"),     QStringLiteral("ни одно из"),
    QStringLiteral("ни один ответ"),    QStringLiteral("ни один вариант"),
    QStringLiteral("ни один не"),       QStringLiteral("оба ответа"),
    QStringLiteral("оба варианта"),     QStringLiteral("оба верн"),
    QStringLiteral("все верн"),         QStringLiteral("все неверн"),
    QStringLiteral("все правильн"),     QStringLiteral("все неправильн"),
    QStringLiteral("нет верного"),      QStringLiteral("нет правильного"),
    QStringLiteral("предыдущ"),         QStringLiteral("последующ"),
    QStringLiteral("другие ответы"),    QStringLiteral("остальные ответы"),
};

// "2)" not inside a longer number, and "ответ 2", "варианты 1, 3", "пункт №4", but not a
// longer or decimal number such as "ответ 1.5".
const QRegularExpression kNumberedReference(QStringLiteral(
    "(?<![0-9])[1-5]\\)|(ответ|вариант|пункт)[а-я]*\\s*(№\\s*)?[1-5](?![0-9]|[.,][0-9])"));

QString normalised(const QByteArray& text) {
    QString s = FromAnsi(text).toLower();
    s.replace(QChar(u'ё'), QChar(u'е'));
    return s.simplified();
}

}  // namespace

bool AnswersReferToEachOther(const Question& question) {
    for (const QByteArray& answer : question.answers) {
        const QString text = normalised(answer);
        if (text.contains(kNumberedReference)) return true;
        for (const QString& words : kLinkingWords)
            if (text.contains(words)) return true;
    }
    return false;
}

}  // namespace vopralis
