/*
 * Streams a list of questions to a device as a Moodle XML quiz, so no document is built in memory
 * first. The entry point at the end opens the quiz, writes the title as a category, then passes
 * the questions one by one to a helper that writes each as a multiple-choice element. One picture
 * cache serves the whole run. Faults in a single question, such as a picture that cannot be
 * embedded or characters XML cannot hold, become notes in the shared report and the question is
 * still written; only a failed write makes the result false.
 */
#include "exchange/moodle_xml_writer.h"

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>

#include "exchange/html_text.h"

namespace vopralis {

namespace {

// XML 1.0 cannot hold control characters other than tab and the line breaks, not even as
// character references: each becomes a space, which the report notes.
QString xmlSafe(const QString& text, bool* replaced) {
    // The flag is only ever raised, not cleared, so one flag can gather the result of several
    // calls; the caller sets it to false first.
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
            c = u' ';
            *replaced = true;
        }
    }
    return out;
}

// A file name in ASCII, as Moodle's files keep them: letters, digits, '_' and '-' of the
// picture's own name, or "picture" and the question's number.
QString embeddedName(const QString& path, int number, const QString& extension) {
    // With extension "png", "рис_2.a.bmp" has the base name "рис_2.a", keeps "_2a" and becomes
    // "_2a.png". A name wholly in Cyrillic keeps nothing, and question 7 then gets "picture7.png".
    QString base;
    for (QChar c : QFileInfo(path).completeBaseName())
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' || c == u'-') base += c;
    if (base.isEmpty()) base = QStringLiteral("picture%1").arg(number);
    return base + u'.' + extension;
}

// A name is plain text to Moodle, which drops what looks like a tag and reads entities even in
// CDATA: angle brackets become their look-alike quotes, '&' an entity.
QString plainName(const QString& text) {
    QString name = text;
    name.replace(u'&', QStringLiteral("&amp;"));
    name.replace(u'<', u'‹');
    name.replace(u'>', u'›');
    return name;
}

// Moodle's categories are separated by '/': one in the title is doubled.
void writeCategory(QXmlStreamWriter& xml, const QString& title) {
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    xml.writeStartElement(QStringLiteral("category"));
    xml.writeStartElement(QStringLiteral("text"));
    QString path = title;
    // Slashes are doubled before the prefix is joined on, so the prefix's own still separate
    // levels: "A/B" gives "$course$/top/A//B".
    path.replace(u'<', u'‹').replace(u'>', u'›').replace(u'/', QStringLiteral("//"));
    xml.writeCDATA(QStringLiteral("$course$/top/") + path);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// CDATA lets the markup through without escaping; Qt splits the section where the text itself
// holds "]]>".
void writeText(QXmlStreamWriter& xml, const QString& html) {
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeCDATA(html);
    xml.writeEndElement();
}

void writeEmptyText(QXmlStreamWriter& xml, const QString& element) {
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeTextElement(QStringLiteral("text"), QString());
    xml.writeEndElement();
}

// Each picture file is converted once, however many questions show it.
class PictureCache {
public:
    explicit PictureCache(PictureConverter& pictures) : m_pictures(pictures) {}
    const std::optional<EmbeddedPicture>& embed(const QString& path, QString* why) {
        auto it = m_done.find(path);
        // Failures are kept like successes: a picture that failed is not tried again, and each
        // question showing it gets the same message. The returned reference points into the hash,
        // so a later call that inserts may invalidate it.
        if (it == m_done.end()) {
            QString error;
            std::optional<EmbeddedPicture> picture = m_pictures.embed(path, &error);
            it = m_done.insert(path, {std::move(picture), error});
        }
        *why = it->second;
        return it->first;
    }

private:
    PictureConverter& m_pictures;
    QHash<QString, std::pair<std::optional<EmbeddedPicture>, QString>> m_done;
};

void writeQuestion(QXmlStreamWriter& xml, const ExportQuestion& q, PictureCache& pictures,
                   ExchangeReport& report) {
    bool replaced = false;
    std::optional<EmbeddedPicture> picture;
    QString pictureName;
    if (!q.picturePath.isEmpty()) {
        QString why;
        // Taken by copy, as the cache's reference need not outlive the next insertion. The picture
        // comes before any element is written because its name is needed both in the text's img
        // and in the file element, and the two must match for Moodle to join them.
        picture = pictures.embed(q.picturePath, &why);
        if (picture)
            pictureName = embeddedName(q.picturePath, q.number, picture->extension);
        else
            report.note(q.number, why + QStringLiteral(" Вопрос выгружен без рисунка."));
    }

    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    xml.writeStartElement(QStringLiteral("name"));
    writeText(xml, plainName(xmlSafe(q.title, &replaced)));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("questiontext"));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    QString html = QStringLiteral("<p>") + PlainTextToHtml(xmlSafe(q.text, &replaced)) +
                   QStringLiteral("</p>");
    if (picture)
        html += QStringLiteral("<p><img src=\"@@PLUGINFILE@@/%1\" alt=\"\"></p>").arg(pictureName);
    writeText(xml, html);
    if (picture) {
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("name"), pictureName);
        xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
        xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        xml.writeCharacters(QString::fromLatin1(picture->data.toBase64()));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    writeEmptyText(xml, QStringLiteral("generalfeedback"));
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
    // The test shows its answers in their order: "none of the above" stays last.
    xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("false"));
    xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("123"));
    // The numbers say enough; Moodle would add "Select one:" above them.
    xml.writeTextElement(QStringLiteral("showstandardinstruction"), QStringLiteral("0"));
    // Here the right answer counts from 0: with right = 2 the third answer gets 100 and the others
    // 0. A value outside the list leaves every answer at 0.
    for (int k = 0; k < q.answers.size(); ++k) {
        xml.writeStartElement(QStringLiteral("answer"));
        xml.writeAttribute(QStringLiteral("fraction"),
                           k == q.right ? QStringLiteral("100") : QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        writeText(xml, PlainTextToHtml(xmlSafe(q.answers[k], &replaced)));
        writeEmptyText(xml, QStringLiteral("feedback"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Checked once title, text and answers have all been through the replacement, so a question
    // gets one such note however many characters were replaced.
    if (replaced)
        report.note(q.number, QStringLiteral("управляющие символы, которых не может быть в XML, "
                                             "записаны пробелами"));
}

}  // namespace

bool WriteMoodleXml(QIODevice& device, const QList<ExportQuestion>& questions, const QString& title,
                    PictureConverter& pictures, ExchangeReport& report, QString* error) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    // Moodle puts questions into the category that precedes them, so this comes before the loop; a
    // blank title writes none.
    if (!title.trimmed().isEmpty()) writeCategory(xml, title.trimmed());
    PictureCache cache(pictures);
    for (const ExportQuestion& q : questions) {
        writeQuestion(xml, q, cache, report);
        ++report.done;
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer's error state is never reset, so one check at the end covers every write. The
    // loop does not stop at a failure, so report.done then still counts all the questions.
    if (xml.hasError()) {
        if (error) *error = device.errorString();
        return false;
    }
    return true;
}

}  // namespace vopralis
