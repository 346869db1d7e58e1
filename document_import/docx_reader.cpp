/*
 * Reads a Word container into paragraphs with their emphasis, list keys, table cells and pictures.
 * The relationships, numbering and styles are read first into lookup tables; the body is then
 * streamed once, with start and end tags switching a few flags and filling one current paragraph,
 * which goes to the collector when it ends. Pictures are loaded last, by the names the paragraphs
 * gathered. The tables must be complete before the body, because list keys, marks and picture
 * names are resolved while it streams.
 */
#include "document_import/docx_reader.h"

#include <QDir>
#include <QSet>

#include "document_import/container_entries.h"
#include "document_import/paragraph_collector.h"

namespace vopralis {

namespace {

const QString kWordNs =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kMarkupNs =
    QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");

// Compares the namespace and not the prefix, so a document may bind any prefix to it.
bool isWord(const QXmlStreamReader& xml, QStringView name) {
    return xml.name() == name && xml.namespaceUri() == kWordNs;
}

// A missing attribute gives an empty string, which the callers treat as "not given".
QString wordValue(const QXmlStreamReader& xml, const QString& attribute = QStringLiteral("val")) {
    return xml.attributes().value(kWordNs, attribute).toString();
}

// w:b, w:u, w:highlight and w:shd of a run's properties: is the run marked?
bool marksRun(const QXmlStreamReader& xml) {
    const QString value = wordValue(xml);
    // A bare w:b has no value and means bold, so only an explicit "off" value unmarks it.
    // Underline and highlight below are the other way round: without a value they mark nothing.
    if (isWord(xml, u"b")) return value != u"0" && value != u"false" && value != u"off";
    if (isWord(xml, u"u") || isWord(xml, u"highlight")) return !value.isEmpty() && value != u"none";
    if (isWord(xml, u"shd")) {
        const QString fill = wordValue(xml, QStringLiteral("fill")).toLower();
        // An automatic or white fill looks like no shading, so it is no mark.
        return !fill.isEmpty() && fill != u"auto" && fill != u"ffffff";
    }
    return false;
}

// Serves one document: read() moves the content out, so it is called once. The container and the
// error string are held by reference and pointer and must outlive the reader.
class DocxReader {
public:
    DocxReader(ZipContainer& zip, QString* error) : m_zip(zip), m_error(error) {}

    std::optional<DocumentContent> read() {
        if (!m_zip.contains(QStringLiteral("word/document.xml"))) {
            if (m_error)
                *m_error = QStringLiteral("это не документ Word: в нём нет word/document.xml");
            return std::nullopt;
        }
        // The order matters: start() and end() look up what the first three calls store. The first
        // failure skips the rest, and its message is already in *m_error.
        if (!readRelationships() || !readNumbering() || !readStyles() || !readBody())
            return std::nullopt;
        ReadNamedPictures(m_zip, m_content);
        return std::move(m_content);
    }

private:
    // Maps relationship ids to entry names, so that a drawing's id leads to its picture in the
    // container.
    bool readRelationships() {
        return ReadXmlEntry(m_zip, QStringLiteral("word/_rels/document.xml.rels"), true, m_error,
                            [this](QXmlStreamReader& xml) {
                                if (!xml.isStartElement() || xml.name() != u"Relationship") return;
                                const auto a = xml.attributes();
                                // An external target lies outside the container, so its id stays
                                // unknown and addPicture() passes over it.
                                if (a.value(QStringLiteral("TargetMode")) == u"External") return;
                                const QString target = a.value(QStringLiteral("Target")).toString();
                                // Targets are relative to word/ unless they start with a slash:
                                // "media/image1.png" becomes "word/media/image1.png", and
                                // "../media/a.png" is cleaned to "media/a.png".
                                const QString entry = target.startsWith(u'/')
                                                          ? target.mid(1)
                                                          : QStringLiteral("word/") + target;
                                // Only a key to look up in the container, never a path.
                                m_relations.insert(a.value(QStringLiteral("Id")).toString(),
                                                   QDir::cleanPath(entry));
                            });
    }

    // A list is its abstract numbering, unless its numbering starts again (another question's
    // answers, say): then it is a list of its own.
    bool readNumbering() {
        // The id of the w:num being read; the elements inside it are filed under this id.
        QString numId;
        QHash<QString, QString> abstractOf;
        QSet<QString> restarted;
        const bool read = ReadXmlEntry(m_zip, QStringLiteral("word/numbering.xml"), true, m_error,
                                       [&](QXmlStreamReader& xml) {
                                           if (!xml.isStartElement()) return;
                                           if (isWord(xml, u"num"))
                                               numId = wordValue(xml, QStringLiteral("numId"));
                                           else if (isWord(xml, u"abstractNumId"))
                                               abstractOf.insert(numId, wordValue(xml));
                                           else if (isWord(xml, u"startOverride"))
                                               restarted.insert(numId);
                                       });
        // The keys are made after the whole entry, since a restart is met later than the abstract
        // id of the same w:num. With abstract numbering 1, numId 3 gives "a1", or "n3" when it
        // restarts; two ids without a restart that share an abstract numbering get the same key.
        for (auto it = abstractOf.cbegin(); it != abstractOf.cend(); ++it)
            m_listOf.insert(it.key(), restarted.contains(it.key())
                                          ? QStringLiteral("n") + it.key()
                                          : QStringLiteral("a") + it.value());
        return read;
    }

    // Character styles that mark their runs (Word's "Strong", say), and paragraph styles that
    // number their paragraphs (a teacher's "Вопрос" style of a numbered list, say).
    bool readStyles() {
        // These describe the style last opened and hold until the next w:style, so the property
        // elements that follow are credited to it.
        QString style;
        bool character = false;
        bool paragraph = false;
        return ReadXmlEntry(m_zip, QStringLiteral("word/styles.xml"), true, m_error,
                            [&](QXmlStreamReader& xml) {
                                if (!xml.isStartElement()) return;
                                if (isWord(xml, u"style")) {
                                    const QString type = wordValue(xml, QStringLiteral("type"));
                                    character = type == u"character";
                                    paragraph = type == u"paragraph";
                                    style = wordValue(xml, QStringLiteral("styleId"));
                                } else if (character && marksRun(xml)) {
                                    m_markingStyles.insert(style);
                                } else if (paragraph && isWord(xml, u"basedOn")) {
                                    // The base is only noted here, since it may be defined further
                                    // down; numberingOfStyle() follows it once all styles are
                                    // known.
                                    m_styleNumbering[style].basedOn = wordValue(xml);
                                } else if (paragraph && isWord(xml, u"numId")) {
                                    m_styleNumbering[style].numId = wordValue(xml);
                                } else if (paragraph && isWord(xml, u"ilvl")) {
                                    m_styleNumbering[style].level = wordValue(xml).toInt();
                                }
                            });
    }

    // The numbering a paragraph style gives, its own or that of the styles it is based on.
    // "0" is a numbering taken away.
    std::pair<QString, int> numberingOfStyle(QString style) const {
        // The number and the level are settled separately, the nearest style winning. A style with
        // only level 1, based on one with numId 5 and level 0, gives {5, 1}.
        QString numId;
        int level = -1;
        // A loop of styles based on each other ends too.
        for (int depth = 0; depth < 16 && !style.isEmpty(); ++depth) {
            const auto found = m_styleNumbering.constFind(style);
            if (found == m_styleNumbering.cend()) break;
            // "0" is not empty, so it also stops a base style's number from being taken; it
            // becomes an empty id at the end.
            if (numId.isEmpty()) numId = found->numId;
            if (level < 0) level = found->level;
            style = found->basedOn;
        }
        return {numId == u"0" ? QString() : numId, level};
    }

    // Characters count only inside w:t, so white space between elements stays out of the text.
    bool readBody() {
        return ReadXmlEntry(m_zip, QStringLiteral("word/document.xml"), false, m_error,
                            [this](QXmlStreamReader& xml) {
                                if (xml.isStartElement())
                                    start(xml);
                                else if (xml.isEndElement())
                                    end(xml);
                                else if (xml.isCharacters() && m_inText)
                                    m_paragraph.append(xml.text().toString(), m_runMarked);
                            });
    }

    void start(QXmlStreamReader& xml) {
        // Word writes a drawing twice, as DrawingML and as VML for older readers; text boxes
        // and deleted text are no part of the question's lines.
        if ((xml.name() == u"Fallback" && xml.namespaceUri() == kMarkupNs) ||
            isWord(xml, u"txbxContent") || isWord(xml, u"del") || isWord(xml, u"moveFrom") ||
            isWord(xml, u"instrText")) {
            // The skip consumes the matching end tag too, so end() does not see it. Without it a
            // w:p inside a text box would replace the outer paragraph still being collected.
            xml.skipCurrentElement();
            return;
        }
        if (isWord(xml, u"p")) {
            m_paragraph = DocParagraph();
        } else if (isWord(xml, u"pPr")) {
            m_inParagraphProperties = true;
        } else if (isWord(xml, u"r")) {
            m_runMarked = false;
        } else if (isWord(xml, u"rPr")) {
            // A w:rPr inside w:pPr formats the paragraph mark and not any text, so it must not
            // mark a run.
            m_inRunProperties = !m_inParagraphProperties;
        } else if (m_inRunProperties) {
            // This branch takes every element inside run properties, so none reaches the text
            // branches below. One mark is enough, either direct or through a character style.
            if (marksRun(xml) ||
                (isWord(xml, u"rStyle") && m_markingStyles.contains(wordValue(xml))))
                m_runMarked = true;
        } else if (isWord(xml, u"t")) {
            m_inText = true;
        } else if (isWord(xml, u"tab") && !m_inParagraphProperties) {
            m_paragraph.append(QStringLiteral(" "), m_runMarked);
        } else if (isWord(xml, u"br") || isWord(xml, u"cr")) {
            // A break becomes a space that is never marked, so the paragraph stays one line.
            m_paragraph.append(QStringLiteral(" "), false);
        } else if (isWord(xml, u"noBreakHyphen")) {
            m_paragraph.append(QStringLiteral("-"), m_runMarked);
        } else if (isWord(xml, u"ilvl")) {
            m_paragraph.listLevel = wordValue(xml).toInt();
        } else if (isWord(xml, u"numId")) {
            // Kept aside until the end of w:pPr, because the list key also needs the level and
            // perhaps the paragraph's style.
            m_numId = wordValue(xml);
        } else if (isWord(xml, u"pStyle") && m_inParagraphProperties) {
            m_paragraphStyle = wordValue(xml);
        } else if (xml.name() == u"blip") {
            // DrawingML names the picture's relationship in r:embed, VML in r:id; both go through
            // the same lookup.
            addPicture(xml.attributes().value(kRelNs, QStringLiteral("embed")).toString());
        } else if (xml.name() == u"imagedata") {
            addPicture(xml.attributes().value(kRelNs, QStringLiteral("id")).toString());
        } else if (isWord(xml, u"tbl")) {
            m_collector.tableStarted();
        } else if (isWord(xml, u"tr")) {
            m_collector.rowStarted();
        } else if (isWord(xml, u"tc")) {
            m_collector.cellStarted();
        }
    }

    void end(QXmlStreamReader& xml) {
        if (isWord(xml, u"t")) {
            m_inText = false;
        } else if (isWord(xml, u"rPr")) {
            m_inRunProperties = false;
        } else if (isWord(xml, u"pPr")) {
            // Numbering is settled here, once all of the paragraph's properties have been seen and
            // before its text arrives.
            m_inParagraphProperties = false;
            // Numbering given in the paragraph itself comes before its style's.
            if (m_numId.isEmpty()) {
                const auto [numId, level] = numberingOfStyle(m_paragraphStyle);
                m_numId = numId;
                if (m_paragraph.listLevel < 0) m_paragraph.listLevel = level;
            }
            // An explicit "0" has kept the style's numbering from being used above; cleared now,
            // it leaves the paragraph outside any list.
            if (m_numId == u"0") m_numId.clear();
            if (!m_numId.isEmpty()) {
                if (m_paragraph.listLevel < 0) m_paragraph.listLevel = 0;
                // With numId 3 mapped to "a1" and no level given, the key is "a1:0". An id without
                // a list of its own falls back to "n3:0".
                m_paragraph.listKey = m_listOf.value(m_numId, QStringLiteral("n") + m_numId) +
                                      u':' + QString::number(m_paragraph.listLevel);
            } else {
                // A level without a number is dropped, so listLevel stays -1 whenever listKey is
                // empty.
                m_paragraph.listLevel = -1;
            }
            // start() renews only m_paragraph, so these two must be emptied here or the next
            // paragraph would inherit them.
            m_numId.clear();
            m_paragraphStyle.clear();
        } else if (isWord(xml, u"p")) {
            m_collector.paragraphEnded(m_paragraph);
        } else if (isWord(xml, u"tc")) {
            m_collector.cellEnded();
        } else if (isWord(xml, u"tr")) {
            m_collector.rowEnded();
        } else if (isWord(xml, u"tbl")) {
            m_collector.tableEnded();
        }
    }

    void addPicture(const QString& relation) {
        const auto entry = m_relations.constFind(relation);
        // An unknown id is passed over without an error, and so is any picture inside a table.
        if (entry != m_relations.cend() && !m_collector.inTable())
            m_paragraph.pictures.append(*entry);
    }

    ZipContainer& m_zip;
    QString* m_error;
    DocumentContent m_content;
    QHash<QString, QString> m_relations;  // relationship id: entry name
    QHash<QString, QString> m_listOf;     // numId: list key
    QSet<QString> m_markingStyles;
    // An empty numId or a level of -1 means that the style itself says nothing, which lets its
    // base supply the value.
    struct StyleNumbering {
        QString numId;
        int level = -1;
        QString basedOn;
    };
    QHash<QString, StyleNumbering> m_styleNumbering;  // paragraph style id: its numbering
    DocParagraph m_paragraph;
    QString m_numId;
    QString m_paragraphStyle;
    bool m_inParagraphProperties = false;
    bool m_inRunProperties = false;
    bool m_inText = false;
    bool m_runMarked = false;
    // Built on m_content, which must stay declared above it: members are constructed in
    // declaration order.
    ParagraphCollector m_collector{m_content};
};

}  // namespace

std::optional<DocumentContent> ReadDocx(const QByteArray& bytes, QString* error) {
    ZipContainer zip;
    if (!zip.open(bytes, error)) return std::nullopt;
    // The reader is a temporary that refers to the local container, and the content is moved out
    // before either goes away.
    return DocxReader(zip, error).read();
}

}  // namespace vopralis
