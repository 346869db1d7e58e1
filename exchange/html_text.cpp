#include "exchange/html_text.h"

#include <QHash>
#include <algorithm>

namespace vopralis {

namespace {

// Named entities that editors of learning systems write; any other stays as it is written.
const QHash<QString, char32_t>& namedEntities() {
    static const QHash<QString, char32_t> table = {
        {"amp", U'&'},      {"lt", U'<'},      {"gt", U'>'},       {"quot", U'"'},
        {"apos", U'\''},    {"nbsp", 0xA0},    {"laquo", 0xAB},    {"raquo", 0xBB},
        {"ndash", 0x2013},  {"mdash", 0x2014}, {"hellip", 0x2026}, {"lsquo", 0x2018},
        {"rsquo", 0x2019},  {"sbquo", 0x201A}, {"ldquo", 0x201C},  {"rdquo", 0x201D},
        {"bdquo", 0x201E},  {"copy", 0xA9},    {"reg", 0xAE},      {"trade", 0x2122},
        {"deg", 0xB0},      {"plusmn", 0xB1},  {"times", 0xD7},    {"divide", 0xF7},
        {"minus", 0x2212},  {"middot", 0xB7},  {"bull", 0x2022},   {"sect", 0xA7},
        {"para", 0xB6},     {"sup1", 0xB9},    {"sup2", 0xB2},     {"sup3", 0xB3},
        {"frac12", 0xBD},   {"frac14", 0xBC},  {"frac34", 0xBE},   {"micro", 0xB5},
        {"euro", 0x20AC},   {"shy", 0xAD},     {"numero", 0x2116}, {"pi", 0x3C0},
        {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},     {"radic", 0x221A},
        {"infin", 0x221E},  {"asymp", 0x2248}, {"alpha", 0x3B1},   {"beta", 0x3B2},
        {"gamma", 0x3B3},   {"delta", 0x3B4},  {"ensp", 0x2002},   {"emsp", 0x2003},
        {"thinsp", 0x2009}, {"zwnj", 0x200C},  {"zwj", 0x200D},    {"larr", 0x2190},
        {"rarr", 0x2192},   {"uarr", 0x2191},  {"darr", 0x2193},   {"iexcl", 0xA1},
        {"cent", 0xA2},     {"pound", 0xA3},   {"yen", 0xA5},      {"curren", 0xA4},
    };
    return table;
}

// Tags after which the text goes on in a new line or box: one space stands for them.
bool breaksText(const QString& tag) {
    static const QStringList blocks = {"br", "p",  "div", "li",    "ul",         "ol",
                                       "tr", "td", "th",  "table", "h1",         "h2",
                                       "h3", "h4", "h5",  "h6",    "blockquote", "pre",
                                       "hr", "dd", "dt",  "dl",    "section",    "article"};
    return blocks.contains(tag);
}

constexpr QStringView PluginFileMark = u"@@PLUGINFILE@@";

bool isMarkupSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The tag's name in lower case, without '/' and attributes.
QString tagName(QStringView tag) {
    qsizetype i = 0;
    if (i < tag.size() && tag[i] == u'/') ++i;
    qsizetype end = i;
    while (end < tag.size() && (tag[end].isLetterOrNumber())) ++end;
    return tag.mid(i, end - i).toString().toLower();
}

// Text with its tags dropped and its markup spaces collapsed; entities still as written.
// With `keepLineBreaks`, <br> is a line break (CR LF) and the end of a block at least one.
QString dropTags(const QString& html, bool keepLineBreaks) {
    QString out;
    out.reserve(html.size());
    bool pendingSpace = false;
    int pendingBreaks = 0;
    qsizetype nextClose = 0;  // the first '>' after the current '<'; -1 when there is none
    auto addSpace = [&] { pendingSpace = true; };
    auto flush = [&] {
        if (!out.isEmpty()) {
            if (pendingBreaks > 0)
                for (int k = 0; k < pendingBreaks; ++k) out.append(QStringLiteral("\r\n"));
            else if (pendingSpace)
                out.append(u' ');
        }
        pendingSpace = false;
        pendingBreaks = 0;
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            if (html.mid(i, 4) == u"<!--") {
                const qsizetype end = html.indexOf(u"-->", i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            // Found once for all the '<' before it: many without a '>' stay linear.
            if (nextClose >= 0 && nextClose <= i) nextClose = html.indexOf(u'>', i + 1);
            const qsizetype end = nextClose;
            // A '<' not followed by a tag name is text, as browsers read it ("a < b").
            const QChar next = i + 1 < html.size() ? html[i + 1] : QChar();
            if (end < 0 || !(next.isLetter() || next == u'/' || next == u'!' || next == u'?')) {
                flush();
                out.append(c);
                ++i;
                continue;
            }
            const QString name = tagName(QStringView(html).mid(i + 1, end - i - 1));
            const bool closing = html[i + 1] == u'/';
            i = end + 1;
            if (!closing && (name == u"script" || name == u"style")) {
                const qsizetype close =
                    html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                const qsizetype closeEnd = close < 0 ? -1 : html.indexOf(u'>', close);
                i = closeEnd < 0 ? html.size() : closeEnd + 1;
                continue;
            }
            if (!breaksText(name)) continue;
            if (!keepLineBreaks)
                addSpace();
            else if (name == u"br")
                ++pendingBreaks;
            else
                pendingBreaks = std::max(pendingBreaks, 1);
            continue;
        }
        if (isMarkupSpace(c)) {
            addSpace();
        } else {
            flush();
            out.append(c);
        }
        ++i;
    }
    return out;
}

void appendCodePoint(QString& out, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    out.append(QString::fromUcs4(&code, 1));
}

QString decodeEntities(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            out.append(text[i++]);
            continue;
        }
        // Entity names are short: no need to look further for the ';'.
        const qsizetype found = QStringView(text).mid(i + 1, 12).indexOf(u';');
        const qsizetype semi = found < 0 ? -1 : i + 1 + found;
        if (semi < 0) {
            out.append(text[i++]);
            continue;
        }
        const QString body = text.mid(i + 1, semi - i - 1);
        bool ok = false;
        char32_t code = 0;
        if (body.startsWith(u'#')) {
            const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
            code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        } else if (auto it = namedEntities().constFind(body); it != namedEntities().cend()) {
            code = *it;
            ok = true;
        }
        if (!ok) {
            out.append(text[i++]);
            continue;
        }
        // &#160; is how PlainTextToHtml keeps a space visible; a typed one is &nbsp;.
        if (code == 0xA0 && body == u"#160") code = U' ';
        appendCodePoint(out, code);
        i = semi + 1;
    }
    return out;
}

}  // namespace

QString HtmlToPlainText(const QString& html) { return decodeEntities(dropTags(html, false)); }

QString HtmlToText(const QString& html) { return decodeEntities(dropTags(html, true)); }

QString PlainTextToHtml(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            case u'\t':
                out += QStringLiteral("&#9;");
                break;
            case u'\f':
                out += QStringLiteral("&#12;");
                break;
            case u'\r':
                if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                out += QStringLiteral("<br>");
                break;
            case u'\n':
                out += QStringLiteral("<br>");
                break;
            case u' ': {
                // A browser shows one space between two other characters on a line; every
                // other space is kept visible as a non-breaking one.
                const bool kept = i > 0 && i + 1 < text.size() && !isMarkupSpace(text[i - 1]) &&
                                  !isMarkupSpace(text[i + 1]);
                out += kept ? QStringLiteral(" ") : QStringLiteral("&#160;");
                break;
            }
            case u'@':
                // Moodle makes "@@PLUGINFILE@@" a link to the question's files.
                if (QStringView(text).mid(i).startsWith(PluginFileMark)) {
                    out += QStringLiteral("&#64;&#64;PLUGINFILE&#64;&#64;");
                    i += PluginFileMark.size() - 1;
                } else {
                    out.append(c);
                }
                break;
            default:
                out.append(c);
        }
    }
    return out;
}

}  // namespace vopralis
