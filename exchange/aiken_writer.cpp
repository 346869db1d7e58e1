#include "exchange/aiken_writer.h"

#include "exchange/aiken_lines.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

// Moodle shows an Aiken line as HTML, which collapses runs of spaces: each space after
// another is written as a non-breaking one, which Moodle neither trims nor collapses.
// "@@PLUGINFILE@@", which Moodle would make a link, gets a zero-width space inside.
QString aikenText(const QString& text) {
    const QString typed = text.trimmed();
    QString out = typed;
    for (qsizetype i = 1; i < out.size(); ++i)
        if (out[i] == u' ' && typed[i - 1] == u' ') out[i] = AikenSpace;
    out.replace(QStringLiteral("@@PLUGINFILE@@"),
                QStringLiteral("@") + QChar(AikenQuestionMark) + QStringLiteral("@PLUGINFILE@@"));
    return out;
}

}  // namespace

bool WriteAiken(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
                QString* error) {
    QString out;
    for (const ExportQuestion& q : questions) {
        if (!q.picturePath.isEmpty())
            report.note(q.number, QStringLiteral("в Aiken нет рисунков: выгружен без рисунка"));
        QString text = aikenText(q.text);
        if (IsAikenAnswerLine(text) || IsAikenKeyLine(text)) text.prepend(AikenQuestionMark);
        // Moodle skips a line of fewer than two bytes: a text of one character gets a
        // non-breaking space after it.
        if (text.toUtf8().size() < 2) text += AikenSpace;
        out += text + u'\n';
        int right = 0;
        const QList<QString> answers = q.answersWithText(&right);
        for (int k = 0; k < answers.size(); ++k)
            out += QChar(u'A' + k) + QStringLiteral(") ") + aikenText(answers[k]) + u'\n';
        out += QStringLiteral("ANSWER: ") + QChar(u'A' + right) + QStringLiteral("\n\n");
        ++report.done;
    }
    return WriteUtf8(device, out, error);
}

}  // namespace vopralis
