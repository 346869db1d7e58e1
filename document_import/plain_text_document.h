#pragma once

#include <QByteArray>

#include "document_import/document_content.h"

namespace vopralis {

// A plain text (UTF-8 with or without a byte-order mark, or Windows-1251, told apart by its
// content) as paragraphs, one a line; it has no marks, lists, tables or pictures.
DocumentContent ReadPlainTextDocument(const QByteArray& bytes);

}  // namespace vopralis
