/*
 * Turns a flat list of blocks into the parts of an Office Open XML package and hands them to
 * ZipBytes. DocxBytes gathers the fixed parts, the title's properties and the text, then the
 * picture files and their relationships. documentPart walks the blocks once: it opens a paragraph,
 * fills it with text or a picture and closes it, while tables are written beside the paragraphs.
 * The parts agree through a number alone: a picture is known by its place among the Picture
 * blocks, counted from 1, in the text, the relationships and the file names.
 */
#include "print/docx_writer.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include "print/zip_parts.h"

namespace vopralis {

namespace {

// Names are written with a namespace address, not a prefix: the writer finds the prefix
// documentPart declared for exactly this string.
const QString kMain =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kDrawing =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kGraphic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPicture = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
// Drawing sizes are whole English Metric Units, 914400 to the inch: 25.4 mm * 36000 gives just
// that.
constexpr double kEmuPerMm = 36000;

// The text of a run, its line breaks as <w:br/>.
void writeRuns(QXmlStreamWriter& xml, const QString& text, bool bold, int halfPoints) {
    xml.writeStartElement(kMain, QStringLiteral("r"));
    // The properties must stand first in the run, in the schema's order: rFonts, b, sz.
    xml.writeStartElement(kMain, QStringLiteral("rPr"));
    xml.writeEmptyElement(kMain, QStringLiteral("rFonts"));
    // The font is chosen by character range. Cyrillic falls under hAnsi, so ascii alone would
    // leave Russian text to the default font.
    xml.writeAttribute(kMain, QStringLiteral("ascii"), QStringLiteral("Liberation Serif"));
    xml.writeAttribute(kMain, QStringLiteral("hAnsi"), QStringLiteral("Liberation Serif"));
    xml.writeAttribute(kMain, QStringLiteral("cs"), QStringLiteral("Liberation Serif"));
    if (bold) xml.writeEmptyElement(kMain, QStringLiteral("b"));
    xml.writeEmptyElement(kMain, QStringLiteral("sz"));
    // The size is in half points: 24 means 12 pt.
    xml.writeAttribute(kMain, QStringLiteral("val"), QString::number(halfPoints));
    xml.writeEndElement();  // rPr
    // A line feed inside t would count as mere white space, hence the split: two lines give t, br,
    // t in one run. Empty text still splits into one empty line, so the run has a t element either
    // way.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) xml.writeEmptyElement(kMain, QStringLiteral("br"));
        xml.writeStartElement(kMain, QStringLiteral("t"));
        // Without this a word processor may drop spaces at the ends of a line. The xml prefix is
        // built into XML and needs no declaration.
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(lines[i]);
        xml.writeEndElement();
    }
    xml.writeEndElement();  // r
}

// Lists such as {true, true, 32, 0, 0} fill this by position, so a field added in the middle or
// moved changes their meaning. Twips are twentieths of a point; the defaults give 12 pt text at
// the left margin.
struct ParagraphStyle {
    bool centred = false;
    bool bold = false;
    int halfPoints = 24;
    int indentTwips = 0;
    int spaceBeforeTwips = 0;
};

// Leaves the p element open: the caller adds the runs and then calls writeEndElement, otherwise
// what follows nests inside this paragraph. The properties keep the schema's order:
// pageBreakBefore, spacing, ind, jc.
void startParagraph(QXmlStreamWriter& xml, const ParagraphStyle& style, bool pageBreakBefore) {
    xml.writeStartElement(kMain, QStringLiteral("p"));
    xml.writeStartElement(kMain, QStringLiteral("pPr"));
    if (pageBreakBefore) xml.writeEmptyElement(kMain, QStringLiteral("pageBreakBefore"));
    xml.writeEmptyElement(kMain, QStringLiteral("spacing"));
    // Both distances are written even when zero, so the gap between paragraphs comes from `before`
    // alone and not from a word processor's defaults.
    xml.writeAttribute(kMain, QStringLiteral("before"), QString::number(style.spaceBeforeTwips));
    xml.writeAttribute(kMain, QStringLiteral("after"), QStringLiteral("0"));
    if (style.indentTwips > 0) {
        xml.writeEmptyElement(kMain, QStringLiteral("ind"));
        xml.writeAttribute(kMain, QStringLiteral("left"), QString::number(style.indentTwips));
    }
    if (style.centred) {
        xml.writeEmptyElement(kMain, QStringLiteral("jc"));
        xml.writeAttribute(kMain, QStringLiteral("val"), QStringLiteral("center"));
    }
    xml.writeEndElement();  // pPr
}

// Writes a run holding one picture in line with the text, so a paragraph must already be open.
// `number` serves both as the drawing's id, which has to differ between pictures, and as the link
// to the image file.
void writePicture(QXmlStreamWriter& xml, const DocumentBlock& b, int number) {
    // A picture 50 mm wide gives 1800000. The same strings go into the inline extent and the
    // shape's own size below, which keeps the two equal.
    const QString cx = QString::number(qRound64(b.pictureMm.width() * kEmuPerMm));
    const QString cy = QString::number(qRound64(b.pictureMm.height() * kEmuPerMm));
    xml.writeStartElement(kMain, QStringLiteral("r"));
    xml.writeStartElement(kMain, QStringLiteral("drawing"));
    xml.writeStartElement(kDrawing, QStringLiteral("inline"));
    xml.writeEmptyElement(kDrawing, QStringLiteral("extent"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEmptyElement(kDrawing, QStringLiteral("docPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(number));
    xml.writeAttribute(QStringLiteral("name"), b.text);
    xml.writeStartElement(kGraphic, QStringLiteral("graphic"));
    xml.writeStartElement(kGraphic, QStringLiteral("graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), kPicture);
    xml.writeStartElement(kPicture, QStringLiteral("pic"));
    xml.writeStartElement(kPicture, QStringLiteral("nvPicPr"));
    xml.writeEmptyElement(kPicture, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(number));
    xml.writeAttribute(QStringLiteral("name"), b.text);
    xml.writeEmptyElement(kPicture, QStringLiteral("cNvPicPr"));
    xml.writeEndElement();  // nvPicPr
    xml.writeStartElement(kPicture, QStringLiteral("blipFill"));
    xml.writeEmptyElement(kGraphic, QStringLiteral("blip"));
    // The picture's bytes are not here: rIdImage3 leads through the document's relationships to
    // media/image3.png. The name must match the one documentRelationships writes.
    xml.writeAttribute(kRelationships, QStringLiteral("embed"),
                       QStringLiteral("rIdImage%1").arg(number));
    // Stretching over the whole frame makes the size in millimetres decide, whatever the image's
    // pixel count.
    xml.writeStartElement(kGraphic, QStringLiteral("stretch"));
    xml.writeEmptyElement(kGraphic, QStringLiteral("fillRect"));
    xml.writeEndElement();  // stretch
    xml.writeEndElement();  // blipFill
    xml.writeStartElement(kPicture, QStringLiteral("spPr"));
    xml.writeStartElement(kGraphic, QStringLiteral("xfrm"));
    xml.writeEmptyElement(kGraphic, QStringLiteral("off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeEmptyElement(kGraphic, QStringLiteral("ext"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEndElement();  // xfrm
    xml.writeStartElement(kGraphic, QStringLiteral("prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(kGraphic, QStringLiteral("avLst"));
    xml.writeEndElement();  // prstGeom
    xml.writeEndElement();  // spPr
    xml.writeEndElement();  // pic
    xml.writeEndElement();  // graphicData
    xml.writeEndElement();  // graphic
    xml.writeEndElement();  // inline
    xml.writeEndElement();  // drawing
    xml.writeEndElement();  // r
}

// The table is a sibling of paragraphs, so no paragraph may be open here. The grid takes its
// column count from the first row, while each row writes as many cells as it has.
void writeTable(QXmlStreamWriter& xml, const QList<QStringList>& rows) {
    xml.writeStartElement(kMain, QStringLiteral("tbl"));
    xml.writeStartElement(kMain, QStringLiteral("tblPr"));
    xml.writeStartElement(kMain, QStringLiteral("tblBorders"));
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        xml.writeEmptyElement(kMain, QLatin1String(side));
        xml.writeAttribute(kMain, QStringLiteral("val"), QStringLiteral("single"));
        // Border widths are in eighths of a point, so 4 is a line of half a point.
        xml.writeAttribute(kMain, QStringLiteral("sz"), QStringLiteral("4"));
    }
    xml.writeEndElement();  // tblBorders
    xml.writeEndElement();  // tblPr
    xml.writeStartElement(kMain, QStringLiteral("tblGrid"));
    // value(0) gives an empty list when there are no rows, where rows[0] would be out of range.
    for (qsizetype c = 0; c < rows.value(0).size(); ++c)
        xml.writeEmptyElement(kMain, QStringLiteral("gridCol"));
    xml.writeEndElement();
    for (const QStringList& row : rows) {
        xml.writeStartElement(kMain, QStringLiteral("tr"));
        for (const QString& cell : row) {
            xml.writeStartElement(kMain, QStringLiteral("tc"));
            // A cell has to contain a paragraph, so an empty string gets one too. The text is
            // centred at 10 pt; the size is passed again to writeRuns because startParagraph does
            // not write it.
            startParagraph(xml, {true, false, 20, 0, 0}, false);
            writeRuns(xml, cell, false, 20);
            xml.writeEndElement();  // p
            xml.writeEndElement();  // tc
        }
        xml.writeEndElement();  // tr
    }
    xml.writeEndElement();  // tbl
}

// Builds word/document.xml in one pass over the blocks. Two things carry over from block to block:
// a page break still owed and the number of the last picture.
QByteArray documentPart(const QList<DocumentBlock>& blocks) {
    using Kind = DocumentBlock::Kind;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the first element, the prefixes land on the root and hold for the whole
    // part. Otherwise the writer would make up prefixes of its own.
    xml.writeNamespace(kMain, QStringLiteral("w"));
    xml.writeNamespace(kRelationships, QStringLiteral("r"));
    xml.writeNamespace(kDrawing, QStringLiteral("wp"));
    xml.writeNamespace(kGraphic, QStringLiteral("a"));
    xml.writeNamespace(kPicture, QStringLiteral("pic"));
    xml.writeStartElement(kMain, QStringLiteral("document"));
    xml.writeStartElement(kMain, QStringLiteral("body"));
    // A page break writes nothing by itself; the next block carries it out. Two in a row therefore
    // make one break, and one after the last block makes none.
    bool breakBefore = false;
    int pictureNumber = 0;
    for (const DocumentBlock& b : blocks) {
        switch (b.kind) {
            case Kind::PageBreak:
                breakBefore = true;
                // Inside the switch, continue moves on to the next block, past the paragraph code
                // below, with the flag still set.
                continue;
            case Kind::Table:
                if (breakBefore) {  // a table cannot break the page itself: an empty paragraph does
                    startParagraph(xml, {}, true);
                    xml.writeEndElement();
                }
                writeTable(xml, b.rows);
                breakBefore = false;
                continue;
            default:
                break;
        }
        ParagraphStyle style;
        // Sizes are half points and distances twips: the title is 16 pt, the subtitle 14 pt with 6
        // pt above it, and a question has 8 pt above it. Kinds not named here keep the defaults.
        if (b.kind == Kind::Title) style = {true, true, 32, 0, 0};
        if (b.kind == Kind::Subtitle) style = {true, true, 28, 0, 120};
        if (b.kind == Kind::Question) style.spaceBeforeTwips = 160;
        // Answers and pictures share an indent of 24 pt, so they line up under the question.
        if (b.kind == Kind::Answer || b.kind == Kind::Picture) style.indentTwips = 480;
        startParagraph(xml, style, breakBefore);
        breakBefore = false;
        if (b.kind == Kind::Picture)
            writePicture(xml, b, ++pictureNumber);
        else
            writeRuns(xml, b.text, style.bold, style.halfPoints);
        xml.writeEndElement();  // p
    }
    // A4 with margins of 2 cm, as the printed sheets.
    xml.writeStartElement(kMain, QStringLiteral("sectPr"));
    // In twips: 11906 / 1440 * 25.4 is 210 mm, 16838 is 297 mm and 1134 is 20 mm. The section's
    // properties must be the last child of body, after all the blocks.
    xml.writeEmptyElement(kMain, QStringLiteral("pgSz"));
    xml.writeAttribute(kMain, QStringLiteral("w"), QStringLiteral("11906"));
    xml.writeAttribute(kMain, QStringLiteral("h"), QStringLiteral("16838"));
    xml.writeEmptyElement(kMain, QStringLiteral("pgMar"));
    for (const char* side : {"top", "right", "bottom", "left"})
        xml.writeAttribute(kMain, QLatin1String(side), QStringLiteral("1134"));
    xml.writeEndElement();  // sectPr
    xml.writeEndElement();  // body
    xml.writeEndElement();  // document
    xml.writeEndDocument();
    return bytes;
}

// Gives each part its type, by extension or by name. The png default covers all the pictures, so
// their number does not matter here; a part of another kind would need its own entry. The names in
// the overrides must match the zip entries in DocxBytes, with a slash in front.
QByteArray contentTypes() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "</Types>");
}

// A reader starts from this part: it finds the main document by the relationship's type, not by
// its file name, so the target has to follow if the entry is renamed.
QByteArray packageRelationships() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
        "core-properties\" Target=\"docProps/core.xml\"/>"
        "</Relationships>");
}

// The title is escaped by the writer, so signs such as & may stand in it. No creation or change
// time is written, which keeps the bytes the same for the same title.
QByteArray coreProperties(const QString& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    const QString cp =
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    xml.writeNamespace(cp, QStringLiteral("cp"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(cp, QStringLiteral("coreProperties"));
    xml.writeTextElement(dc, QStringLiteral("title"), title);
    xml.writeTextElement(dc, QStringLiteral("creator"), QStringLiteral("Vopralis"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Links rIdImage1 to rIdImage`pictures` to their files. With no pictures the list is empty but
// still a valid part.
QByteArray documentRelationships(int pictures) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("Relationships"));
    // Called after the start element, this applies to Relationships itself, and the unprefixed
    // children inherit it.
    xml.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    for (int n = 1; n <= pictures; ++n) {
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rIdImage%1").arg(n));
        xml.writeAttribute(
            QStringLiteral("Type"),
            QStringLiteral(
                "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"));
        // The target is relative to the folder of document.xml, so it means word/media/image1.png
        // in the zip.
        xml.writeAttribute(QStringLiteral("Target"), QStringLiteral("media/image%1.png").arg(n));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing; the buffer puts what it receives
    // straight into `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

std::optional<QByteArray> DocxBytes(const QList<DocumentBlock>& blocks, const QString& title,
                                    QString* error) {
    ZipParts parts = {
        {QStringLiteral("[Content_Types].xml"), contentTypes()},
        {QStringLiteral("_rels/.rels"), packageRelationships()},
        {QStringLiteral("docProps/core.xml"), coreProperties(title)},
        {QStringLiteral("word/document.xml"), documentPart(blocks)},
    };
    // This count must pick the same blocks in the same order as documentPart does, or the text
    // would show the wrong pictures.
    int pictures = 0;
    for (const DocumentBlock& b : blocks)
        if (b.kind == DocumentBlock::Kind::Picture)
            parts.append(
                {QStringLiteral("word/media/image%1.png").arg(++pictures), png(b.picture)});
    // Added after the loop because only then is the number of pictures known.
    parts.append({QStringLiteral("word/_rels/document.xml.rels"), documentRelationships(pictures)});

    std::optional<QByteArray> bytes = ZipBytes(parts);
    // `error` may be null; the empty result alone tells of the failure.
    if (!bytes && error) *error = QStringLiteral("Не удалось построить документ DOCX.");
    return bytes;
}

}  // namespace vopralis
