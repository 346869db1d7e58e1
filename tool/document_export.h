#pragma once

#include "tool/arguments.h"
#include "tool/tool_context.h"

namespace vopralis::tool {

// Whether export's --format names a document for a word processor (odt, docx).
bool IsDocumentFormat(const QString& format);

// export --format odt|docx: the sheets (and, as asked, the key) as an OpenDocument Text or a
// DOCX file with the pictures inside.
int RunDocumentExport(ToolContext& ctx, const Arguments& arguments);

}  // namespace vopralis::tool
