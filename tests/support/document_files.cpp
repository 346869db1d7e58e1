/*
 * Assembles word-processor containers and PNG pictures in memory and hands back their bytes, so
 * nothing here touches the disk. Strings of markup are nested from the inside out: runs and
 * pictures go into a paragraph, paragraphs into a body, and the body into a fixed XML frame that
 * BuildZip packs with its companion parts. Only the text of a run is escaped; bodies, run
 * properties, styles and names are inserted as they stand and must already be valid XML.
 */
#include "document_files.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace vopralis::testing {

namespace {
constexpr int kDeflated = 8;  // zlib's Z_DEFLATED
}  // namespace

// Packs the entries one after another into a zip that grows inside `bytes` through the buffer.
QByteArray BuildZip(const ZipEntries& entries, bool stored) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, data] : entries) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(name);
        // Method 0 with level 0 copies the data unpacked; method 8 with level -1 deflates it at
        // zlib's default level.
        file.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : kDeflated, stored ? 0 : -1);
        file.write(data);
        file.close();
    }
    // Closing writes the central directory, without which the zip has no index, so `bytes` is
    // complete only after this call.
    zip.close();
    return bytes;
}

QByteArray BuildDocx(const QString& body, const ZipEntries& pictures, const ZipEntries& parts) {
    const QString document =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
            "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<w:body>%1</w:body></w:document>")
            .arg(body);
    // This part ties the ids used in document.xml to files. Its frame stays open until every
    // picture has added its element, and it is written even when there are no pictures.
    QString relations = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    ZipEntries entries = {{QStringLiteral("[Content_Types].xml"),
                           QByteArray("<?xml version=\"1.0\"?><Types xmlns=\"http://"
                                      "schemas.openxmlformats.org/package/2006/content-types\"/>")},
                          {QStringLiteral("word/document.xml"), document.toUtf8()}};
    // One name serves three places: "image1.png" gives the id rIdimage1.png, the target
    // media/image1.png, which is relative to word/, and the entry word/media/image1.png.
    for (const auto& [name, data] : pictures) {
        relations += QStringLiteral(
                         "<Relationship Id=\"rId%1\" Type=\"http://schemas."
                         "openxmlformats.org/officeDocument/2006/relationships/image\" "
                         "Target=\"media/%1\"/>")
                         .arg(name);
        entries.append({QStringLiteral("word/media/") + name, data});
    }
    relations += QStringLiteral("</Relationships>");
    entries.append({QStringLiteral("word/_rels/document.xml.rels"), relations.toUtf8()});
    // Extra parts get neither a relationship nor a content type here. One whose name is already in
    // the list becomes a second entry and does not replace the first.
    entries += parts;
    return BuildZip(entries);
}

QByteArray DocxStyles(const QString& styles) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:styles "
               "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">%1"
               "</w:styles>")
        .arg(styles)
        .toUtf8();
}

QByteArray BuildOdt(const QString& body) {
    const QString content =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "office:version=\"1.3\"><office:body><office:text>%1</office:text></office:body>"
            "</office:document-content>")
            .arg(body);
    // OpenDocument wants `mimetype` as the first entry and uncompressed, so the order of this list
    // matters. The flag covers the whole zip, so content.xml is stored too.
    return BuildZip(
        {{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")},
         {QStringLiteral("content.xml"), content.toUtf8()}},
        true);
}

QString DocxRun(const QString& text, const QString& properties) {
    // Both values go into one arg() call, which fills the markers in a single pass: a "%2" inside
    // the properties or a "%1" in the text stays literal. The xml:space attribute keeps spaces at
    // the ends of the text.
    return QStringLiteral("<w:r><w:rPr>%1</w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(properties, text.toHtmlEscaped());
}

QString DocxParagraph(const QString& runs, int numId, int level) {
    // With numId 2 and level 1 the paragraph carries ilvl 1 and numId 2; with numId 0 or less it
    // gets no <w:pPr> at all and `level` is ignored.
    const QString list = numId > 0
                             ? QStringLiteral(
                                   "<w:pPr><w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/>"
                                   "</w:numPr></w:pPr>")
                                   .arg(level)
                                   .arg(numId)
                             : QString();
    return QStringLiteral("<w:p>%1%2</w:p>").arg(list, runs);
}

// Takes the full id, "rIdimage1.png" and not "image1.png", since BuildDocx puts the prefix on the
// relationship.
QString DocxPicture(const QString& relationship) {
    return QStringLiteral(
               "<w:r><w:drawing><wp:inline><wp:extent cx=\"100\" cy=\"100\"/><a:graphic>"
               "<a:graphicData><pic:pic><pic:blipFill><a:blip r:embed=\"%1\"/></pic:blipFill>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
        .arg(relationship);
}

// A width or height of zero makes a null image, which cannot be saved, so the result is then
// empty.
QByteArray PngPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray PngHeaderOnly(int width, int height) {
    // The length is given because the literal holds zero bytes that would otherwise end it: 8
    // bytes of signature, 4 of chunk length (13) and 4 of chunk type make 16.
    QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    uchar size[8];
    qToBigEndian<quint32>(quint32(width), size);
    qToBigEndian<quint32>(quint32(height), size + 4);
    bytes.append(reinterpret_cast<const char*>(size), 8);
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace 0. With the two
    // sizes these are the chunk's 13 bytes; the data ends there, at 29 bytes, before any checksum
    // or pixels.
    bytes.append("\x08\x02\0\0\0", 5);
    return bytes;
}

}  // namespace vopralis::testing
