#pragma once

// Moodle 4.1 as its documentation describes the reading of GIFT, Aiken and Moodle XML and the
// showing of a question's texts, written apart from our readers: what a pupil then sees of
// each text, as plain text with '\n' for a line break.
//
// - Showing: a text in HTML is drawn by a browser: tags dropped (scripts with their content,
//   as Moodle's HTML cleaner drops them), a line break or a block a new line, runs of spaces,
//   tabs and line ends one space (not the non-breaking space), entities decoded; before that
//   Moodle makes every "@@PLUGINFILE@@" the address of the question's files. Moodle's
//   auto-format is HTML with its line ends as line breaks; plain text is escaped, with two
//   spaces kept as "&nbsp; " and line ends as line breaks.
// - GIFT: comment lines (//) dropped, questions parted by blank lines; \\ \: \# \= \{ \} \~
//   escape, \n is a line end; "::name::"; a text may begin with [html], [moodle], [plain] or
//   [markdown], else it is Moodle's auto-format; an answer takes the question's format unless
//   it begins with a mark of its own; the answers split at '~' and '='; '=' is right, a
//   weight "%N%" is read after '~' only; '#' begins feedback.
// - Aiken: each line trimmed (space, tab, line ends, NUL, VT) and skipped when shorter than
//   two bytes; "X) " or "X. " with X a Latin capital is an answer, "ANSWER:" the key; any
//   other line starts a question; a fault (a question without answers or key, a key of no
//   answer) stops the whole file, Moodle's default. Texts are escaped into HTML.
// - Moodle XML: texts of <questiontext>, <answer> in their format; an answer whose text is
//   empty after trimming (before any entity is read) is not stored; the category and the
//   display of the standard instruction as written.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <optional>

namespace vopralis::testing::moodle {

struct ShownQuestion {
    QString name;
    QString text;
    QStringList answers;
    int right = -1;  // index into answers
    bool instructionShown = true;
};

struct ShownQuiz {
    QString category;  // empty when the file names none
    QList<ShownQuestion> questions;
};

enum class Format { Html, Moodle, Plain, Markdown };

inline QString decodeEntity(const QString& body, bool* ok) {
    static const QList<std::pair<QString, QString>> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    *ok = true;
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const uint code = body.mid(hex ? 2 : 1).toUInt(ok, hex ? 16 : 10);
        if (*ok) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    for (const auto& [name, text] : named)
        if (name == body) return text;
    *ok = false;
    return {};
}

// Text between tags with its entities read, as a browser's parser reads them.
inline QString decodeEntities(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            const qsizetype semi = text.indexOf(u';', i);
            bool ok = false;
            const QString decoded =
                semi > i ? decodeEntity(text.mid(i + 1, semi - i - 1), &ok) : QString();
            if (ok) {
                out += decoded;
                i = semi;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// What a browser shows of a Moodle HTML text; a question's name has no files.
inline QString showHtml(QString html, bool withFiles = true) {
    if (withFiles)
        html.replace(QStringLiteral("@@PLUGINFILE@@"),
                     QStringLiteral("https://moodle.example/pluginfile.php/1/question/"));
    static const QRegularExpression script(
        QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    html.remove(script);
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>"));
    static const QStringList blocks = {"p",  "div", "li", "ul", "ol",  "table",
                                       "tr", "h1",  "h2", "h3", "pre", "blockquote"};
    // Tags become marks: \x01 a line break, \x02 the edge of a block.
    QString marked;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        marked += decodeEntities(html.mid(at, m.capturedStart() - at));
        const QString name = m.captured(2).toLower();
        if (name == u"br")
            marked += u'\x01';
        else if (blocks.contains(name))
            marked += u'\x02';
        at = m.capturedEnd();
    }
    marked += decodeEntities(html.mid(at));
    // Entities are read first: an entity space collapses as any other; a non-breaking one not.
    QString collapsed;
    bool space = false;
    for (QChar c : marked) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
            space = true;
            continue;
        }
        if (space && !collapsed.isEmpty()) collapsed += u' ';
        space = false;
        collapsed += c;
    }
    QString lines;
    for (qsizetype i = 0; i < collapsed.size(); ++i) {
        const QChar c = collapsed[i];
        if (c == u'\x01' || c == u'\x02') {
            while (lines.endsWith(u' ')) lines.chop(1);
            if (c == u'\x01' || (!lines.isEmpty() && !lines.endsWith(u'\n'))) lines += u'\n';
            if (i + 1 < collapsed.size() && collapsed[i + 1] == u' ') ++i;
            continue;
        }
        lines += c;
    }
    while (lines.endsWith(u'\n') || lines.endsWith(u' ')) lines.chop(1);
    return lines;
}

inline QString htmlEscape(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

inline QString show(const QString& text, Format format) {
    switch (format) {
        case Format::Html:
            return showHtml(text);
        case Format::Moodle: {
            QString html = text;
            html.replace(u'\n', QStringLiteral("<br>"));
            return showHtml(html);
        }
        case Format::Plain:
        case Format::Markdown: {
            QString html = htmlEscape(text);
            html.replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
            html.replace(u'\n', QStringLiteral("<br>"));
            return showHtml(html);
        }
    }
    return text;
}

// GIFT ------------------------------------------------------------------------------------

inline std::optional<Format> formatNamed(const QString& name) {
    if (name == u"html") return Format::Html;
    if (name == u"moodle") return Format::Moodle;
    if (name == u"plain") return Format::Plain;
    if (name == u"markdown") return Format::Markdown;
    return std::nullopt;
}

// Escaped characters as private marks while the question is taken apart.
inline QString giftHide(QString text) {
    static const QString escapable = QStringLiteral("\\:#={}~n");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && escapable.contains(text[i + 1])) {
            out += QChar(char16_t(0xE000 + escapable.indexOf(text[i + 1])));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline QString giftShow(QString text) {
    static const QString escapable = QStringLiteral("\\:#={}~\n");
    for (QChar& c : text)
        if (c.unicode() >= 0xE000 && c.unicode() < 0xE000 + escapable.size())
            c = escapable[c.unicode() - 0xE000];
    return text;
}

inline std::pair<Format, QString> giftTextWithFormat(QString text, Format fallback) {
    text = text.trimmed();
    Format format = fallback;
    if (text.startsWith(u'[')) {
        const qsizetype end = text.indexOf(u']');
        if (const auto named = formatNamed(text.mid(1, end - 1)); end > 0 && named) {
            format = *named;
            text = text.mid(end + 1);
        }
    }
    return {format, giftShow(text).trimmed()};
}

inline std::optional<ShownQuiz> readGift(const QString& file, QString* fault) {
    ShownQuiz quiz;
    QStringList paragraphs{QString()};
    for (const QString& line : file.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("//"))) continue;
        if (trimmed.isEmpty())
            paragraphs << QString();
        else
            paragraphs.last() += line + u'\n';
    }
    for (const QString& paragraph : paragraphs) {
        QString text = giftHide(paragraph.trimmed());
        if (text.isEmpty()) continue;
        ShownQuestion q;
        if (text.startsWith(QStringLiteral("::"))) {
            const qsizetype end = text.indexOf(QStringLiteral("::"), 2);
            q.name = giftShow(text.mid(2, end - 2)).trimmed();
            text = text.mid(end + 2);
        }
        const qsizetype open = text.indexOf(u'{');
        const qsizetype close = text.indexOf(u'}', open);
        if (open < 0 || close < 0) {
            *fault = QStringLiteral("no answers: ") + paragraph;
            return std::nullopt;
        }
        const auto [format, questionText] = giftTextWithFormat(text.left(open), Format::Moodle);
        q.text = show(questionText, format);
        QString answers = text.mid(open + 1, close - open - 1).trimmed();
        if (!answers.contains(u'~')) {
            *fault = QStringLiteral("not multiple choice: ") + paragraph;
            return std::nullopt;
        }
        answers.replace(u'=', QStringLiteral("~="));
        static const QRegularExpression weight(QStringLiteral("^%-*([0-9]{1,2})\\.?([0-9]*)%"));
        for (QString answer : answers.split(u'~', Qt::SkipEmptyParts)) {
            answer = answer.trimmed();
            if (answer.isEmpty()) continue;
            bool right = false;
            if (answer.startsWith(u'=')) {
                right = true;
                answer = answer.mid(1);
            } else if (const QRegularExpressionMatch m = weight.match(answer); m.hasMatch()) {
                right = m.captured(0).contains(u'-') ? false : m.captured(1).toInt() > 0;
                answer = answer.mid(m.capturedLength());
            }
            if (const qsizetype hash = answer.indexOf(u'#'); hash >= 0) answer.truncate(hash);
            const auto [own, answerText] = giftTextWithFormat(answer, format);
            if (right) q.right = int(q.answers.size());
            q.answers << show(answerText, own);
        }
        quiz.questions << q;
    }
    return quiz;
}

// Aiken -----------------------------------------------------------------------------------

inline QString phpTrim(const QString& line) {
    qsizetype begin = 0, end = line.size();
    auto trimmed = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\0' || c == u'\x0B';
    };
    while (begin < end && trimmed(line[begin])) ++begin;
    while (end > begin && trimmed(line[end - 1])) --end;
    return line.mid(begin, end - begin);
}

inline std::optional<ShownQuiz> readAiken(const QString& file, QString* fault) {
    ShownQuiz quiz;
    std::optional<ShownQuestion> q;
    static const QRegularExpression answerLine(QStringLiteral("^[A-Z][).][ \\t]"));
    int number = 0;
    for (const QString& raw : file.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        ++number;
        const QString line = phpTrim(raw);
        if (line.toUtf8().size() < 2) continue;
        const QString where = QStringLiteral("line %1: ").arg(number);
        if (answerLine.match(line).hasMatch()) {
            if (!q) {
                *fault = where + QStringLiteral("an answer before a question");
                return std::nullopt;
            }
            q->answers << showHtml(htmlEscape(phpTrim(line.mid(2))));
        } else if (line.startsWith(QStringLiteral("ANSWER:"))) {
            if (!q || q->answers.size() < 2) {
                *fault = where + QStringLiteral("a key without two answers");
                return std::nullopt;
            }
            const QString key = phpTrim(line.mid(7)).left(1);
            q->right = key.isEmpty() ? -1 : key[0].unicode() - u'A';
            if (q->right < 0 || q->right >= q->answers.size()) {
                *fault = where + QStringLiteral("a key of no answer");
                return std::nullopt;
            }
            quiz.questions << *q;
            q.reset();
        } else {
            if (q) {
                *fault = where + QStringLiteral("a question not finished");
                return std::nullopt;
            }
            q = ShownQuestion();
            q->text = showHtml(htmlEscape(line));
        }
    }
    if (q) {
        *fault = QStringLiteral("the last question not finished");
        return std::nullopt;
    }
    return quiz;
}

// Moodle XML ------------------------------------------------------------------------------

inline Format xmlFormat(const QString& name) {
    if (name == u"moodle_auto_format") return Format::Moodle;
    if (name == u"plain_text") return Format::Plain;
    if (name == u"markdown") return Format::Markdown;
    return Format::Html;
}

// The text of an element's <text> child; the reader is on the element's start.
inline QString xmlText(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text")
            text = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return text;
}

inline std::optional<ShownQuiz> readMoodleXml(const QByteArray& file, QString* fault) {
    ShownQuiz quiz;
    QXmlStreamReader xml(file);
    if (!xml.readNextStartElement() || xml.name() != u"quiz") {
        *fault = QStringLiteral("no quiz");
        return std::nullopt;
    }
    while (xml.readNextStartElement()) {
        const QString type = xml.attributes().value(QStringLiteral("type")).toString();
        ShownQuestion q;
        while (xml.readNextStartElement()) {
            const QString element = xml.name().toString();
            const Format format =
                xmlFormat(xml.attributes().value(QStringLiteral("format")).toString());
            if (element == u"category") {
                quiz.category = xmlText(xml);
            } else if (element == u"name") {
                q.name = xmlText(xml);
            } else if (element == u"questiontext") {
                q.text = show(xmlText(xml), format);
            } else if (element == u"showstandardinstruction") {
                q.instructionShown = xml.readElementText().trimmed() != u"0";
            } else if (element == u"answer") {
                const bool right =
                    xml.attributes().value(QStringLiteral("fraction")).toDouble() > 0;
                const QString text = xmlText(xml);
                if (text.trimmed().isEmpty()) continue;
                if (right) q.right = int(q.answers.size());
                q.answers << show(text, format);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (type == u"multichoice") quiz.questions << q;
    }
    if (xml.hasError()) {
        *fault = xml.errorString();
        return std::nullopt;
    }
    return quiz;
}

}  // namespace vopralis::testing::moodle
