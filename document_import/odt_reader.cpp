/*
 * Streams styles.xml and then content.xml through one pair of start and end handlers, which share
 * a table of styles. The handlers keep a small state: inside styles or not, the open lists, the
 * open paragraph and a stack of its marks, whose top applies to the text being read. A finished
 * paragraph goes to ParagraphCollector, which puts it in the document or in a table cell. Pictures
 * are noted by entry name on the way, and ReadNamedPictures runs last, when the names are known.
 */
#include "document_import/odt_reader.h"

#include <QDir>

#include "document_import/container_entries.h"
#include "document_import/paragraph_collector.h"

namespace vopralis {

namespace {

const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kStyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kFoNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kDrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kLinkNs = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kXmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Compares the namespace URI and not the prefix, which each document may choose for itself.
bool is(const QXmlStreamReader& xml, const QString& ns, QStringView name) {
    return xml.name() == name && xml.namespaceUri() == ns;
}

// A style's own marks; -1 where it says nothing and its parent decides.
struct StyleMarks {
    QString parent;
    int bold = -1;
    int underline = -1;
    int background = -1;
};

// Serves one read(): the result is moved out of it at the end. The container and the error string
// are held by reference and pointer, so both must outlive the reader.
class OdtReader {
public:
    OdtReader(ZipContainer& zip, QString* error) : m_zip(zip), m_error(error) {}

    std::optional<DocumentContent> read() {
        if (!m_zip.contains(QStringLiteral("content.xml"))) {
            if (m_error)
                *m_error = QStringLiteral("это не документ OpenDocument: в нём нет content.xml");
            return std::nullopt;
        }
        // Text outside a paragraph, such as the white space between tags, is dropped here.
        auto token = [this](QXmlStreamReader& xml) {
            if (xml.isStartElement())
                start(xml);
            else if (xml.isEndElement())
                end(xml);
            else if (xml.isCharacters() && m_inParagraph)
                m_paragraph.append(xml.text().toString(), marked());
        };
        // This order matters: marks are looked up as paragraphs open, so the parents defined in
        // styles.xml must already be in the table.
        if (!ReadXmlEntry(m_zip, QStringLiteral("styles.xml"), true, m_error, token) ||
            !ReadXmlEntry(m_zip, QStringLiteral("content.xml"), false, m_error, token))
            return std::nullopt;
        ReadNamedPictures(m_zip, m_content);
        return std::move(m_content);
    }

private:
    // Does the style, with its parents, mark its text?
    bool styleMarks(const QString& name) const {
        // Each property is settled by the nearest style that states it. If a style says bold 0 and
        // its parent says bold 1 and underline 1, bold stays 0, underline becomes 1, and the text
        // counts as marked.
        int bold = -1, underline = -1, background = -1;
        QString at = name;
        // The limit of 16 styles ends the walk when styles name each other as parents in a circle.
        for (int depth = 0; depth < 16 && !at.isEmpty(); ++depth) {
            const auto it = m_styles.constFind(at);
            if (it == m_styles.cend()) break;
            if (bold < 0) bold = it->bold;
            if (underline < 0) underline = it->underline;
            if (background < 0) background = it->background;
            at = it->parent;
        }
        return bold > 0 || underline > 0 || background > 0;
    }

    bool marked() const { return !m_marks.isEmpty() && m_marks.last(); }

    void readStyle(QXmlStreamReader& xml) {
        const auto a = xml.attributes();
        if (is(xml, kStyleNs, u"style")) {
            m_style = a.value(kStyleNs, QStringLiteral("name")).toString();
            m_styles[m_style].parent =
                a.value(kStyleNs, QStringLiteral("parent-style-name")).toString();
            return;
        }
        // Text properties count only inside a named style; those of a default style find m_style
        // empty and are passed over.
        if (!is(xml, kStyleNs, u"text-properties") || m_style.isEmpty()) return;
        StyleMarks& marks = m_styles[m_style];
        // An absent attribute must leave -1, or the parent's value would no longer be asked for.
        if (a.hasAttribute(kFoNs, QStringLiteral("font-weight"))) {
            const QStringView weight = a.value(kFoNs, QStringLiteral("font-weight"));
            // A word such as "normal" converts to 0 and so is not bold; "700" is bold, "500" is
            // not.
            marks.bold = weight == u"bold" || weight.toInt() >= 600;
        }
        if (a.hasAttribute(kStyleNs, QStringLiteral("text-underline-style")))
            marks.underline = a.value(kStyleNs, QStringLiteral("text-underline-style")) != u"none";
        if (a.hasAttribute(kFoNs, QStringLiteral("background-color")))
            marks.background = a.value(kFoNs, QStringLiteral("background-color")) != u"transparent";
    }

    void start(QXmlStreamReader& xml) {
        if (is(xml, kOfficeNs, u"styles") || is(xml, kOfficeNs, u"automatic-styles"))
            m_inStyles = true;
        if (m_inStyles) return readStyle(xml);
        // Notes and annotations are no part of the question's lines.
        if (is(xml, kTextNs, u"note") || is(xml, kOfficeNs, u"annotation") ||
            is(xml, kTextNs, u"tracked-changes")) {
            // Moves the reader to the element's end tag, so its text and inner paragraphs reach
            // neither the open paragraph nor the stacks.
            xml.skipCurrentElement();
            return;
        }
        const QString style =
            xml.attributes().value(kTextNs, QStringLiteral("style-name")).toString();
        if (is(xml, kTextNs, u"list")) {
            // A nested list repeats its outermost list's key, and the level added below tells them
            // apart: "L1#1:0" for the outer items, "L1#1:1" for the inner ones.
            m_lists.append(m_lists.isEmpty() ? topListKey(xml, style) : m_lists.last());
        } else if (is(xml, kTextNs, u"list-item")) {
            // Holds until the item's first paragraph takes it, so further paragraphs of the same
            // item are not counted as new items.
            m_itemOpened = true;
            // A number to start from begins the list again: its later items are another list.
            if (m_lists.size() == 1 &&
                xml.attributes().hasAttribute(kTextNs, QStringLiteral("start-value")))
                m_lists.first() = newList(m_styleOfTopList);
        } else if (is(xml, kTextNs, u"list-header")) {
            m_itemOpened = false;
        } else if (is(xml, kTextNs, u"p") || is(xml, kTextNs, u"h")) {
            if (m_inParagraph) {  // a paragraph in a frame's text box: its text joins this one
                // One entry per inner paragraph, so that its end tag can pop it and leave the
                // outer paragraph open.
                m_marks.append(marked() || styleMarks(style));
                return;
            }
            m_paragraph = DocParagraph();
            m_inParagraph = true;
            // The bottom entry is the paragraph's own mark and stays until the paragraph ends.
            m_marks = {styleMarks(style)};
            if (m_itemOpened && !m_lists.isEmpty()) {
                m_paragraph.listLevel = int(m_lists.size()) - 1;
                m_paragraph.listKey =
                    QStringLiteral("%1:%2").arg(m_lists.first()).arg(m_paragraph.listLevel);
            }
            m_itemOpened = false;
        } else if (is(xml, kTextNs, u"span")) {
            // A span can add a mark but not take one away: unmarked style inside a marked
            // paragraph still reads as marked.
            m_marks.append(styleMarks(style) || marked());
        } else if (is(xml, kTextNs, u"s")) {
            // A missing or unreadable count converts to 0 and becomes 1. The cap of 1000 keeps a
            // huge count from building a huge string.
            const int count = qMax(1, xml.attributes().value(kTextNs, QStringLiteral("c")).toInt());
            m_paragraph.append(QString(qMin(count, 1000), u' '), marked());
        } else if (is(xml, kTextNs, u"tab") || is(xml, kTextNs, u"line-break")) {
            m_paragraph.append(QStringLiteral(" "), false);
        } else if (is(xml, kDrawNs, u"image")) {
            // Cleaning makes "./Pictures/a.png" into "Pictures/a.png". Pictures in tables are left
            // out, as the collector keeps only the text of a cell's paragraphs.
            const QString href = xml.attributes().value(kLinkNs, QStringLiteral("href")).toString();
            // Only a key to look up in the container, never a path; a link outside is no picture.
            if (m_inParagraph && !m_collector.inTable() && !href.contains(u"://"))
                m_paragraph.pictures.append(QDir::cleanPath(href));
        } else if (is(xml, kTableNs, u"table")) {
            m_collector.tableStarted();
        } else if (is(xml, kTableNs, u"table-row")) {
            m_collector.rowStarted();
        } else if (is(xml, kTableNs, u"table-cell")) {
            m_collector.cellStarted();
        }
    }

    // The list an outermost text:list belongs to: the one it continues (text:continue-list
    // names it, or text:continue-numbering the last of its style), else a list of its own,
    // whose numbering starts again even in the same style.
    QString topListKey(const QXmlStreamReader& xml, const QString& style) {
        const QXmlStreamAttributes a = xml.attributes();
        // Kept for a later item with a start-value, which needs the style to name its new list.
        m_styleOfTopList = style;
        QString key;
        const QString continued = a.value(kTextNs, QStringLiteral("continue-list")).toString();
        if (!continued.isEmpty() && m_listsById.contains(continued))
            key = m_listsById.value(continued);
        else if (a.value(kTextNs, QStringLiteral("continue-numbering")) == u"true" &&
                 m_lastListOfStyle.contains(style))
            key = m_lastListOfStyle.value(style);
        else
            key = newList(style);
        // Done for continued lists too, so the next continue-numbering of this style follows the
        // latest list.
        m_lastListOfStyle.insert(style, key);
        const QString id = a.value(kXmlNs, QStringLiteral("id")).toString();
        // The id leads to the key of the list being continued, so a chain of continued lists
        // shares one key.
        if (!id.isEmpty()) m_listsById.insert(id, key);
        return key;
    }

    QString newList(const QString& style) {
        // The counter never repeats, so two lists of style "L1" get different keys, such as "L1#1"
        // and "L1#2".
        const QString key = QStringLiteral("%1#%2").arg(style).arg(++m_listCount);
        m_lastListOfStyle.insert(style, key);
        return key;
    }

    void end(QXmlStreamReader& xml) {
        // Cleared before the check below, so the closing tag itself goes on to the tests that
        // follow and matches none of them.
        if (is(xml, kOfficeNs, u"styles") || is(xml, kOfficeNs, u"automatic-styles"))
            m_inStyles = false;
        if (m_inStyles) {
            if (is(xml, kStyleNs, u"style")) m_style.clear();
            return;
        }
        if (is(xml, kTextNs, u"list")) {
            if (!m_lists.isEmpty()) m_lists.removeLast();
        } else if (is(xml, kTextNs, u"span")) {
            // The paragraph's own mark is never popped by a span.
            if (m_marks.size() > 1) m_marks.removeLast();
        } else if (is(xml, kTextNs, u"p") || is(xml, kTextNs, u"h")) {
            // Spans have closed by now, so a second entry can only belong to an inner paragraph.
            if (m_marks.size() > 1) {  // the end of a paragraph inside this one
                m_marks.removeLast();
                return;
            }
            m_inParagraph = false;
            m_collector.paragraphEnded(m_paragraph);
        } else if (is(xml, kTableNs, u"table-cell")) {
            m_collector.cellEnded();
        } else if (is(xml, kTableNs, u"table-row")) {
            m_collector.rowEnded();
        } else if (is(xml, kTableNs, u"table")) {
            m_collector.tableEnded();
        }
    }

    ZipContainer& m_zip;
    QString* m_error;
    DocumentContent m_content;
    QHash<QString, StyleMarks> m_styles;
    // Name of the style being read; empty between styles.
    QString m_style;
    bool m_inStyles = false;
    QStringList m_lists;  // the open lists' keys, outermost first; a nested one has its outermost's
    QString m_styleOfTopList;
    QHash<QString, QString> m_lastListOfStyle;  // style: the key of its last outermost list
    QHash<QString, QString> m_listsById;        // xml:id: list key
    int m_listCount = 0;
    bool m_itemOpened = false;
    DocParagraph m_paragraph;
    bool m_inParagraph = false;
    QList<bool> m_marks;  // of the paragraph and its open spans
    // Holds a reference to m_content, so it must be declared after it.
    ParagraphCollector m_collector{m_content};
};

}  // namespace

std::optional<DocumentContent> ReadOdt(const QByteArray& bytes, QString* error) {
    ZipContainer zip;
    if (!zip.open(bytes, error)) return std::nullopt;
    return OdtReader(zip, error).read();
}

}  // namespace vopralis
