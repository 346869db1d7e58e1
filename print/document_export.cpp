/*
 * Turns a test into the bytes of a word processor file and saves them. SheetDocument makes one
 * list of blocks for both formats; DocxBytes writes it as one, while for OpenDocument the list
 * fills a QTextDocument, Qt writes the package, and its content.xml is corrected before it is
 * zipped again. Failure travels up as an empty optional, and nothing is saved then.
 */
#include "print/document_export.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include "document/save_file.h"
#include "print/docx_writer.h"
#include "print/fixed_hash_seed.h"
#include "print/print_fonts.h"
#include "print/sheet_document.h"
#include "print/zip_parts.h"

namespace vopralis {

namespace {

constexpr double kScreenDpi = 96;  // QTextDocument measures images in pixels of the screen

// A line separator keeps the text in one paragraph; insertText would start a new block at each LF.
QString withLineBreaks(QString text) { return text.replace(u'\n', QChar::LineSeparator); }

// The blocks as a QTextDocument, which Qt writes as OpenDocument Text.
void fillDocument(QTextDocument& doc, const QList<DocumentBlock>& blocks) {
    using Kind = DocumentBlock::Kind;
    doc.setDefaultFont(PrintFont(12));
    QTextCursor cursor(&doc);
    bool first = true;
    // A page break has no paragraph of its own: it is remembered here and set on the next block.
    // Several in a row make one break, and one after the last block makes none.
    bool breakBefore = false;
    int pictureNumber = 0;
    for (const DocumentBlock& b : blocks) {
        if (b.kind == Kind::PageBreak) {
            breakBefore = true;
            continue;
        }
        QTextBlockFormat format;
        QTextCharFormat chars;
        chars.setFont(PrintFont(12));
        // Qt's OpenDocument writer names the family of the older property only.
        chars.setFontFamily(PrintFontFamily());
        switch (b.kind) {
            case Kind::Title:
                format.setAlignment(Qt::AlignHCenter);
                chars.setFont(PrintFont(16, true));
                chars.setFontFamily(PrintFontFamily());
                break;
            case Kind::Subtitle:
                format.setAlignment(Qt::AlignHCenter);
                chars.setFont(PrintFont(14, true));
                chars.setFontFamily(PrintFontFamily());
                break;
            case Kind::Question:
                format.setTopMargin(8);
                break;
            case Kind::Answer:
            case Kind::Picture:
                format.setLeftMargin(24);
                break;
            default:
                break;
        }
        if (breakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        breakBefore = false;
        // A new document already holds one empty block. The first item takes it over, as inserting
        // another would leave a blank paragraph at the top.
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        first = false;
        cursor.setCharFormat(chars);
        if (b.kind == Kind::Picture) {
            // The image format refers to the picture by this name, so it must match the resource's
            // name and differ for each picture.
            const QString name = QStringLiteral("picture%1.png").arg(++pictureNumber);
            doc.addResource(QTextDocument::ImageResource, QUrl(name), b.picture);
            QTextImageFormat image;
            image.setName(name);
            // Millimetres to pixels by way of inches: 50.8 mm is 2 inches, so 192 pixels.
            image.setWidth(b.pictureMm.width() * kScreenDpi / 25.4);
            image.setHeight(b.pictureMm.height() * kScreenDpi / 25.4);
            cursor.insertImage(image);
        } else if (b.kind == Kind::Table) {
            // The first row sets the number of columns. A shorter row leaves its last cells empty,
            // and what a longer one has beyond them is not written.
            const int columns = static_cast<int>(b.rows.value(0).size());
            QTextTableFormat table;
            table.setBorder(1);
            table.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            table.setCellPadding(2);
            table.setCellSpacing(0);
            table.setHeaderRowCount(1);
            QTextTable* t = cursor.insertTable(static_cast<int>(b.rows.size()), columns, table);
            for (int r = 0; r < b.rows.size(); ++r)
                for (int c = 0; c < columns; ++c)
                    t->cellAt(r, c).firstCursorPosition().insertText(b.rows[r].value(c), chars);
            // insertTable leaves the cursor in the first cell; without this move the next block
            // would go inside the table.
            cursor.movePosition(QTextCursor::End);
        } else {
            cursor.insertText(withLineBreaks(b.text), chars);
        }
    }
}

// Qt 6.4 writes a picture's link without the xlink attributes that the OpenDocument schema
// requires of it; they are added as word processors write them.
void addPictureLinkAttributes(QByteArray& content) {
    // Matches the writer's exact spelling, with the link as the first attribute; content without
    // it stays unchanged.
    content.replace("<draw:image xlink:href=",
                    "<draw:image xlink:type=\"simple\" xlink:show=\"embed\" "
                    "xlink:actuate=\"onLoad\" xlink:href=");
}

std::optional<QByteArray> odtBytes(const QList<DocumentBlock>& blocks, const QString& title,
                                   QString* error) {
    // Declared before the document, so that it lasts through the filling, writing and zipping.
    const FixedHashSeed fixedSeed;
    QTextDocument doc;
    doc.setMetaInformation(QTextDocument::DocumentTitle, title);
    fillDocument(doc, blocks);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    // Qt 6.4 writes every text's family as "Sans": the package is zipped anew with the sheets'
    // family and the pictures' full links, and with fixed dates, so that the same test gives
    // the same file.
    std::optional<ZipParts> parts;
    if (writer.write(&doc)) parts = UnzipBytes(bytes);
    std::optional<QByteArray> odt;
    // OpenDocument wants the mimetype entry first in the package, so any other beginning counts as
    // a failure. The loop below changes data in place and keeps the order of the parts.
    if (parts && !parts->isEmpty() && parts->first().first == u"mimetype") {
        // Escaped because the name goes into an XML attribute, where a quote or an ampersand would
        // break the markup.
        const QByteArray family = PrintFontFamily().toHtmlEscaped().toUtf8();
        for (auto& [name, data] : *parts) {
            if (name != u"content.xml") continue;
            if (!family.isEmpty())
                data.replace("fo:font-family=\"Sans\"", "fo:font-family=\"" + family + '"');
            addPictureLinkAttributes(data);
        }
        odt = ZipBytes(*parts, true);
    }
    // One message covers a failed write, unzip or zip.
    if (!odt && error) *error = QStringLiteral("Не удалось построить документ OpenDocument.");
    return odt;
}

}  // namespace

std::optional<QByteArray> TestDocumentBytes(DocumentFormat format, const PrintSource& source,
                                            const PrintOptions& options, QStringList* problems,
                                            QString* error) {
    const QList<DocumentBlock> blocks = SheetDocument(source, options, problems);
    return format == DocumentFormat::Odt ? odtBytes(blocks, source.title, error)
                                         : DocxBytes(blocks, source.title, error);
}

bool WriteTestDocument(const QString& fileName, DocumentFormat format, const PrintSource& source,
                       const PrintOptions& options, QStringList* problems, QString* error) {
    // The whole document is built in memory before saving starts, so a failed build does not touch
    // the file.
    const std::optional<QByteArray> bytes =
        TestDocumentBytes(format, source, options, problems, error);
    if (!bytes) return false;
    // The callback succeeds only if the device took every byte; a short write or -1 counts as
    // failure.
    return SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString*) { return device.write(*bytes) == bytes->size(); }, error);
}

}  // namespace vopralis
