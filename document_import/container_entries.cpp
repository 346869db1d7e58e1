/*
 * Streams XML entries out of a zip container and loads the pictures that paragraphs name. An XML
 * entry is read whole, checked for crowded elements, then parsed with a callback for the tokens; a
 * picture that cannot be read is recorded and does not stop the others.
 */
#include "document_import/container_entries.h"

#include "document_import/container_limits.h"
#include "document_import/xml_guard.h"
#include "exchange/xml_attribute_count.h"

namespace vopralis {

namespace {
constexpr int kMaxAttributes = 1000;
}  // namespace

bool ReadXmlEntry(ZipContainer& zip, const QString& name, bool optional, QString* error,
                  const std::function<void(QXmlStreamReader&)>& token) {
    // An absent optional entry counts as success, and `token` is not called.
    if (optional && !zip.contains(name)) return true;
    std::optional<QByteArray> bytes = zip.read(name, MaxDocumentXmlBytes, error);
    if (!bytes) return false;
    // Qt's reader would spend seconds on an element of thousands of attributes; Word writes
    // a few dozen at most, namespaces included.
    if (const std::optional<qint64> line = LineOfCrowdedElement(*bytes, kMaxAttributes)) {
        if (error)
            *error = QStringLiteral(
                         "в файле «%1» документа у элемента больше %2 атрибутов "
                         "(строка %3): такой документ не читается")
                         .arg(name)
                         .arg(kMaxAttributes)
                         .arg(*line);
        return false;
    }
    // The callback may move the reader on itself, as with skipCurrentElement. An error is met only
    // when parsing reaches it, so earlier tokens have already been handed over when this returns
    // false.
    QXmlStreamReader xml(*bytes);
    QString why;
    while (NextDocumentToken(xml, name, &why)) token(xml);
    if (xml.hasError()) {
        if (error) *error = why;
        return false;
    }
    return true;
}

void ReadNamedPictures(ZipContainer& zip, DocumentContent& content) {
    for (const DocParagraph& paragraph : content.paragraphs) {
        for (const QString& name : paragraph.pictures) {
            // A picture used twice is read once, and one that failed is not tried again.
            if (content.pictures.contains(name) || content.pictureProblems.contains(name)) continue;
            QString why;
            if (std::optional<QByteArray> bytes = zip.read(name, MaxDocumentPictureBytes, &why))
                content.pictures.insert(name, *bytes);
            else
                content.pictureProblems.insert(name, why);
        }
    }
}

}  // namespace vopralis
