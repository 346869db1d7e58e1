/*
 * Leads a document from bytes to questions ready for a test. A file is read, a legacy one is
 * converted to DOCX, the format is settled, the reader for that format gives paragraphs, and the
 * recogniser finds questions in them; ConvertRecognized then takes the chosen ones through the
 * exchange's conversion. Reading that fails at one step ends there with nothing.
 */
#include "document_import/document_import.h"

#include "document_import/docx_reader.h"
#include "document_import/legacy_conversion.h"
#include "document_import/odt_reader.h"
#include "document_import/plain_text_document.h"
#include "document_import/zip_container.h"
#include "exchange/exchange_files.h"

namespace vopralis {

std::optional<RecognizedDocument> RecognizeDocument(const QByteArray& bytes, DocumentFormat format,
                                                    QString* error) {
    std::optional<DocumentContent> content;
    switch (format) {
        case DocumentFormat::Docx:
            content = ReadDocx(bytes, error);
            break;
        case DocumentFormat::Odt:
            content = ReadOdt(bytes, error);
            break;
        case DocumentFormat::Text:
            content = ReadPlainTextDocument(bytes);
            break;
    }
    if (!content) return std::nullopt;
    return RecognizeQuestions(*content);
}

std::optional<RecognizedDocument> RecognizeDocumentFile(const QString& fileName,
                                                        std::optional<DocumentFormat> format,
                                                        QString* error,
                                                        const std::atomic<bool>* cancelled) {
    std::optional<QByteArray> bytes = ReadExchangeFile(fileName, error);
    if (!bytes) return std::nullopt;
    // Checked before the format: the converted bytes are read as DOCX, so a format given by the
    // caller is overridden for a legacy file.
    if (IsLegacyDocument(*bytes)) {
        bytes = ConvertLegacyDocument(*bytes, error, LegacyConversionTimeoutMs, cancelled);
        if (!bytes) return std::nullopt;
        format = DocumentFormat::Docx;
    }
    if (!format) {
        format = GuessDocumentFormat(*bytes);
        // A zip file of another kind is no text to read questions from; a refused one says why.
        if (!format && LooksLikeZip(*bytes)) {
            ZipContainer zip;
            // A container that fails to open keeps the message from open(); the one set here is
            // for a container that opens but is of neither kind.
            if (zip.open(*bytes, error) && error)
                *error = QStringLiteral("это не документ Word (DOCX) или OpenDocument (ODT)");
            return std::nullopt;
        }
        if (!format) format = DocumentFormat::Text;
    }
    return RecognizeDocument(*bytes, *format, error);
}

ImportOutcome ConvertRecognized(const RecognizedDocument& document,
                                const std::optional<QSet<int>>& chosen, PictureConverter& pictures,
                                const ImportOptions& options) {
    // An empty set takes no question, while nullopt takes all of them.
    QList<ReadQuestion> taken;
    for (const ReadQuestion& q : document.questions)
        if (!chosen || chosen->contains(q.number)) taken.append(q);
    ImportOutcome outcome = ConvertForTest(taken, pictures, options);
    // The document's notes come before those of the conversion.
    outcome.report.notes = document.notes + outcome.report.notes;
    return outcome;
}

}  // namespace vopralis
