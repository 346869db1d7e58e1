#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "document_import/document_content.h"

namespace vopralis {

// The text of an Office Open XML document (.docx, as Word and LibreOffice write it):
// word/document.xml's paragraphs with the runs' bold, underline and highlighting, the list
// numbering of word/numbering.xml, the rows of its tables, and the inline pictures named by
// word/_rels/document.xml.rels. Nothing, with a Russian message in *error, when the
// container or its XML is refused (ZipContainer's limits, a DTD) or broken.
std::optional<DocumentContent> ReadDocx(const QByteArray& bytes, QString* error);

}  // namespace vopralis
