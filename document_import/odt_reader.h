#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "document_import/document_content.h"

namespace vopralis {

// The text of an OpenDocument text (.odt): content.xml's paragraphs, with bold, underline and
// background by the styles of content.xml and styles.xml, the nesting of its lists, the rows
// of its tables, and the pictures of its frames. Nothing, with a Russian message in *error,
// when the container or its XML is refused (ZipContainer's limits, a DTD) or broken.
std::optional<DocumentContent> ReadOdt(const QByteArray& bytes, QString* error);

}  // namespace vopralis
