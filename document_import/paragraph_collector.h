#pragma once

#include "document_import/document_content.h"

namespace vopralis {

// Gathers a reader's paragraphs into a document, as the readers of DOCX and ODT share it: a
// paragraph outside tables is one of the document; inside a table it joins its cell, and each
// row of the outermost table is one paragraph of cells (a table in a cell is its cell's text).
class ParagraphCollector {
public:
    explicit ParagraphCollector(DocumentContent& content) : m_content(content) {}

    bool inTable() const { return m_tableDepth > 0; }
    void tableStarted() { ++m_tableDepth; }
    void tableEnded() { --m_tableDepth; }
    void rowStarted() {
        if (m_tableDepth == 1) m_cells.clear();
    }
    void cellStarted() {
        if (m_tableDepth == 1) m_cell.clear();
    }
    void paragraphEnded(const DocParagraph& paragraph) {
        if (m_tableDepth == 0) return m_content.paragraphs.append(paragraph);
        if (!m_cell.isEmpty()) m_cell += u' ';
        m_cell += paragraph.text.trimmed();
    }
    void cellEnded() {
        if (m_tableDepth == 1) m_cells.append(m_cell.trimmed());
    }
    void rowEnded() {
        if (m_tableDepth != 1) return;
        DocParagraph row;
        row.cells = m_cells;
        m_content.paragraphs.append(row);
    }

private:
    DocumentContent& m_content;
    int m_tableDepth = 0;
    QStringList m_cells;
    QString m_cell;
};

}  // namespace vopralis
