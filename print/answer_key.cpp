/*
 * Words the answer key: a line or table cell for each question, the note under the table and the
 * grade scale. The functions keep no state and format what they are given. A rightPlace of 0 or
 * less counts as no marked answer, in the lines and the cells alike.
 */
#include "print/answer_key.h"

namespace vopralis {

QString KeyEntryText(int number, const PrintedQuestion& question, bool inVariant) {
    QString text = question.rightPlace > 0
                       ? QStringLiteral("%1 — %2)").arg(number).arg(question.rightPlace)
                       : QStringLiteral("%1 — ответ не отмечен").arg(number);
    if (inVariant) text += QStringLiteral(" (в тесте № %1)").arg(question.testNumber);
    return text;
}

QString KeyTableNote(int variants) {
    const QString cell = QStringLiteral(
        "в клетке — номер верного ответа, как он напечатан в листе ученика; «–» — верный ответ "
        "не отмечен.");
    if (variants <= 0) return QStringLiteral("Слева — номер вопроса в листе, ") + cell;
    return QStringLiteral("Строка — номер вопроса в листе ученика, столбец — номер варианта, ") +
           cell;
}

QString KeyCellText(const PrintedQuestion& question) {
    return question.rightPlace > 0 ? QString::number(question.rightPlace) : QStringLiteral("–");
}

int CorrectAnswersFor(int percent, int questionCount) {
    // Adding 99 makes the integer division round up: 90 % of 25 is (2250 + 99) / 100 = 23, where
    // plain division gives 22.
    return (percent * questionCount + 99) / 100;
}

QStringList GradeScaleLines(const TestSettings& settings, int questionCount) {
    const std::array<std::pair<int, int>, 3> grades = {
        std::pair{5, int(settings.Grade5Percent)},
        std::pair{4, int(settings.Grade4Percent)},
        std::pair{3, int(settings.Grade3Percent)},
    };
    QStringList lines;
    for (const auto& [grade, percent] : grades) {
        const int needed = CorrectAnswersFor(percent, questionCount);
        QString line = QStringLiteral("«%1» — от %2 %, верных ответов не менее %3 из %4")
                           .arg(grade)
                           .arg(percent)
                           .arg(needed)
                           .arg(questionCount);
        // With questions on the sheet this takes a percent over 100: 110 % of 10 needs 11.
        if (needed > questionCount) line += QStringLiteral(" (не достигается)");
        lines.append(line);
    }
    return lines;
}

}  // namespace vopralis
