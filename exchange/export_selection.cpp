#include "exchange/export_selection.h"

#include <QDir>

#include "platform/core/ansi.h"

namespace vopralis {

namespace {

constexpr int TitleLength = 60;

QString unicodeText(const QByteArray& bytes, bool keepLineBreaks) {
    QString text = FromAnsi(bytes);
    if (keepLineBreaks) return text;
    // The test file's rule: each line break is one space.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

QString QuestionTitle(const QString& text, int number) {
    QString title = text.simplified();
    if (title.size() > TitleLength) title = title.left(TitleLength).trimmed() + u'…';
    if (title.isEmpty()) title = QStringLiteral("Вопрос %1").arg(number);
    return title;
}

QList<ExportQuestion> SelectForExport(const TestDocument& doc, const QString& picturesFolder,
                                      const QMap<int, QString>& excluded, bool keepLineBreaks,
                                      ExchangeReport& report) {
    QList<ExportQuestion> out;
    for (int slot = 1; slot <= doc.QuestionCount; ++slot) {
        if (excluded.contains(slot)) {
            report.leaveOut(slot, excluded.value(slot));
            continue;
        }
        const Question& q = doc.table.slot(slot);
        ExportQuestion e;
        e.number = slot;
        e.text = unicodeText(q.question, keepLineBreaks);
        if (e.text.trimmed().isEmpty()) {
            report.leaveOut(slot, QStringLiteral("нет текста вопроса"));
            continue;
        }
        e.right = -1;
        for (int k = 0; k < AnswersPerQuestion; ++k) {
            const QString answer = unicodeText(q.answers[k], keepLineBreaks);
            if (answer.trimmed().isEmpty()) continue;
            if (q.rightAnswer == k + 1) e.right = int(e.answers.size());
            e.answers.append(answer);
        }
        if (e.answers.size() < 2) {
            report.leaveOut(slot, QStringLiteral("меньше двух непустых ответов"));
            continue;
        }
        if (e.right < 0) {
            report.leaveOut(slot, q.rightAnswer == 0 ? QStringLiteral("не отмечен правильный ответ")
                                                     : QStringLiteral("правильный ответ пуст"));
            continue;
        }
        e.title = QuestionTitle(e.text, slot);
        if (IsShowablePictureName(q.picture))
            e.picturePath = QDir(picturesFolder).filePath(FromAnsi(q.picture));
        else if (HasPictureName(q.picture))
            report.note(slot, QStringLiteral("рисунок «%1» не из папки рисунков, выгружен без него")
                                  .arg(FromAnsi(q.picture)));
        out.append(e);
    }
    return out;
}

}  // namespace vopralis
