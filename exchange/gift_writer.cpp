#include "exchange/gift_writer.h"

#include "exchange/gift_syntax.h"
#include "exchange/html_text.h"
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

namespace {

// A text as Moodle shows it: HTML of the text, behind the mark that says so (without one,
// Moodle reads HTML too, but "Moodle auto-format" turns addresses into links).
QString giftHtml(const QString& text) { return GiftEscape(PlainTextToHtml(text.trimmed())); }

}  // namespace

bool WriteGift(QIODevice& device, const QList<ExportQuestion>& questions, ExchangeReport& report,
               QString* error) {
    QString out;
    for (const ExportQuestion& q : questions) {
        if (!q.picturePath.isEmpty())
            report.note(q.number, QStringLiteral("в GIFT нет рисунков: выгружен без рисунка"));
        out += QStringLiteral("::") + GiftEscape(q.title) + QStringLiteral("::[html]") +
               giftHtml(q.text) + QStringLiteral("{\n");
        int rightOne = 0;
        const QList<QString> answers = q.answersWithText(&rightOne);
        for (int k = 0; k < answers.size(); ++k) {
            const bool right = k == rightOne;
            out += QStringLiteral("\t") + (right ? u'=' : u'~');
            const QString answer = giftHtml(answers[k]);
            // Moodle reads a weight ("%50%") only after '~': a wrong answer that begins like
            // one gets its own weight first; a right one is read as it is.
            if (!right && answer.startsWith(u'%')) out += QStringLiteral("%0%");
            // An answer takes the question's format unless it begins with a mark of its own.
            if (GiftFormatMark(answer)) out += QStringLiteral("[html]");
            out += answer + u'\n';
        }
        out += QStringLiteral("}\n\n");
        ++report.done;
    }
    return WriteUtf8(device, out, error);
}

}  // namespace vopralis
