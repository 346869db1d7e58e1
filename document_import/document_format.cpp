/*
 * Tells the kind of a document from an option's word or from its bytes, looking inside a zip
 * container for the entries that set Word and OpenDocument apart.
 */
#include "document_import/document_format.h"

#include "document_import/zip_container.h"

namespace vopralis {

std::optional<DocumentFormat> DocumentFormatFromName(const QString& name) {
    if (name == u"docx") return DocumentFormat::Docx;
    if (name == u"odt") return DocumentFormat::Odt;
    if (name == u"text") return DocumentFormat::Text;
    return std::nullopt;
}

std::optional<DocumentFormat> GuessDocumentFormat(const QByteArray& bytes) {
    if (!LooksLikeZip(bytes)) return std::nullopt;
    ZipContainer zip;
    // A container that does not open gives nothing, and the reason is dropped.
    if (!zip.open(bytes, nullptr)) return std::nullopt;
    if (zip.contains(QStringLiteral("word/document.xml"))) return DocumentFormat::Docx;
    const std::optional<QByteArray> mimetype = zip.read(QStringLiteral("mimetype"), 256, nullptr);
    // Trimmed, so a line end after the type does not matter.
    if (mimetype && mimetype->trimmed() == "application/vnd.oasis.opendocument.text")
        return DocumentFormat::Odt;
    return std::nullopt;
}

bool IsLegacyDocument(const QByteArray& bytes) {
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || bytes.startsWith("{\\rtf");
}

}  // namespace vopralis
