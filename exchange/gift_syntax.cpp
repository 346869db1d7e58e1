/*
 * Handles the GIFT syntax that concerns single characters: the format mark opening a text,
 * backslash escapes, and the search for a character that is not escaped; no state is kept between
 * calls.
 */
#include "exchange/gift_syntax.h"

namespace vopralis {

std::optional<GiftFormatMarkInfo> GiftFormatMark(const QString& text) {
    static const struct {
        const char16_t* mark;
        GiftTextFormat format;
    } marks[] = {{u"[html]", GiftTextFormat::Html},
                 {u"[moodle]", GiftTextFormat::Moodle},
                 {u"[plain]", GiftTextFormat::Plain},
                 {u"[markdown]", GiftTextFormat::Markdown}};
    for (const auto& m : marks) {
        const QStringView mark(m.mark);
        if (text.startsWith(mark, Qt::CaseInsensitive))
            return GiftFormatMarkInfo{m.format, mark.size()};
    }
    return std::nullopt;
}

QString GiftUnescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (QStringView(u"~=#{}:\\").contains(next)) {
            out += next;
            // The escaped character is used up with its backslash, so two backslashes and an n
            // give a backslash and the letter n, not a line break.
            ++i;
        } else if (next == u'n') {
            out += QStringLiteral("\r\n");
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Escapes are paired from `from` on, so it must not point at an escaped character. In a\=b=c a
// search for = passes index 2 and returns 4.
qsizetype FindUnescaped(QStringView text, QChar c, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
            continue;
        }
        if (text[i] == c) return i;
    }
    return -1;
}

}  // namespace vopralis
