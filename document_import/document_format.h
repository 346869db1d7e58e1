#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vopralis {

// The kinds of a teacher's own document that questions are read from.
enum class DocumentFormat { Docx, Odt, Text };

// "docx", "odt", "text", as the tool's option names them.
std::optional<DocumentFormat> DocumentFormatFromName(const QString& name);

// The format by the content alone: a zip file with word/document.xml is DOCX, one whose
// "mimetype" is application/vnd.oasis.opendocument.text is ODT; nothing for anything else
// (plain text included: it is told from the exchange formats by the caller).
std::optional<DocumentFormat> GuessDocumentFormat(const QByteArray& bytes);

// A legacy Word file (an OLE2 compound file) or RTF, which only LibreOffice reads for us.
bool IsLegacyDocument(const QByteArray& bytes);

}  // namespace vopralis
