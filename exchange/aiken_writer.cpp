#include "exchange/aiken_writer.h"

#include "exchange/aiken_lines.h"
#include "exchange/text_output.h"

namespace vopralis {

bool WriteAiken(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
                QString* error) {
    QString out;
    for (const ExportQuestion& q : questions) {
        if (!q.picturePath.isEmpty())
            report.note(q.number, QStringLiteral("в Aiken нет рисунков: выгружен без рисунка"));
        QString text = q.text.trimmed();
        if (IsAikenAnswerLine(text) || IsAikenKeyLine(text)) text.prepend(AikenQuestionMark);
        out += text + u'\n';
        int right = 0;
        const QList<QString> answers = q.answersWithText(&right);
        for (int k = 0; k < answers.size(); ++k)
            out += QChar(u'A' + k) + QStringLiteral(") ") + answers[k].trimmed() + u'\n';
        out += QStringLiteral("ANSWER: ") + QChar(u'A' + right) + QStringLiteral("\n\n");
        ++report.done;
    }
    return WriteUtf8(device, out, error);
}

}  // namespace vopralis
