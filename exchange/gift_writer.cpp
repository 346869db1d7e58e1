#include "exchange/gift_writer.h"

#include "exchange/gift_syntax.h"
#include "exchange/text_output.h"

namespace vopralis {

QString GiftEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case u'~':
            case u'=':
            case u'#':
            case u'{':
            case u'}':
            case u':':
            case u'\\':
                out += u'\\';
                out += c;
                break;
            case u'\r':
                if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                out += QStringLiteral("\\n");
                break;
            case u'\n':
                out += QStringLiteral("\\n");
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteGift(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
               QString* error) {
    QString out;
    for (const ExportQuestion& q : questions) {
        if (!q.picturePath.isEmpty())
            report.note(q.number, QStringLiteral("в GIFT нет рисунков: выгружен без рисунка"));
        QString text = GiftEscape(q.text.trimmed());
        // A text that begins like a format mark keeps it, behind the mark of plain text.
        if (GiftFormatMark(text)) text.prepend(QStringLiteral("[plain]"));
        out += QStringLiteral("::") + GiftEscape(q.title) + QStringLiteral("::") + text +
               QStringLiteral("{\n");
        int rightOne = 0;
        const QList<QString> answers = q.answersWithText(&rightOne);
        for (int k = 0; k < answers.size(); ++k) {
            const bool right = k == rightOne;
            out += QStringLiteral("\t") + (right ? u'=' : u'~');
            // An answer that begins like a weight ("%50%") gets its own weight first.
            const QString answer = GiftEscape(answers[k].trimmed());
            if (answer.startsWith(u'%'))
                out += right ? QStringLiteral("%100%") : QStringLiteral("%0%");
            out += answer + u'\n';
        }
        out += QStringLiteral("}\n\n");
        ++report.done;
    }
    return WriteUtf8(device, out, error);
}

}  // namespace vopralis
