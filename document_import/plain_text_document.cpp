/*
 * Decodes the bytes, splits them into lines and stores each line as a paragraph with its emphasis
 * off.
 */
#include "document_import/plain_text_document.h"

#include "exchange/text_output.h"

namespace vopralis {

DocumentContent ReadPlainTextDocument(const QByteArray& bytes) {
    DocumentContent content;
    for (const QString& line : SplitLines(DecodeTextFile(bytes))) {
        DocParagraph paragraph;
        paragraph.append(line, false);
        content.paragraphs.append(paragraph);
    }
    return content;
}

}  // namespace vopralis
