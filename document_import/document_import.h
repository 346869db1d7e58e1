#pragma once

// Questions from a teacher's own documents: Word (DOCX), OpenDocument (ODT) and plain text,
// and legacy .doc and .rtf through LibreOffice. The readers give paragraphs with their marks
// (document_content.h), the recogniser finds questions in them (question_recognizer.h), and
// the exchange's rules make them questions of a test. Qt Core, QuaZip and the exchange only.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <atomic>
#include <optional>

#include "document_import/document_format.h"
#include "document_import/question_recognizer.h"
#include "exchange/import_conversion.h"
#include "exchange/picture_converter.h"

namespace vopralis {

// The questions of a document's bytes as its format says. Nothing, with a Russian message in
// *error, when the container is refused or broken.
std::optional<RecognizedDocument> RecognizeDocument(const QByteArray& bytes, DocumentFormat format,
                                                    QString* error);

// Reads a teacher's document file (a regular file of at most 64 MB) and finds its questions.
// The format is given, or else taken from the content (GuessDocumentFormat; plain text
// otherwise); a legacy .doc or .rtf is converted by LibreOffice first. Nothing, with a
// Russian message in *error (the caller names the file), when it cannot be read. Setting
// *cancelled stops a conversion by LibreOffice (the only part that takes seconds).
std::optional<RecognizedDocument> RecognizeDocumentFile(
    const QString& fileName, std::optional<DocumentFormat> format, QString* error,
    const std::atomic<bool>* cancelled = nullptr);

// The questions of `document` numbered in `chosen` (all when it is nothing) made ready for a
// test: ConvertForTest, with the document's notes added to the report.
ImportOutcome ConvertRecognized(const RecognizedDocument& document,
                                const std::optional<QSet<int>>& chosen, PictureConverter& pictures,
                                const ImportOptions& options);

}  // namespace vopralis
