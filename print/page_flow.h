#pragma once

#include <QList>

namespace vopralis {

// Rows that go onto a page together unless they are taller than a page: a question with its
// picture and answers, a heading, a line of the key.
struct FlowBlock {
    QList<double> rowHeights;
    double spaceBefore = 0;  // left out at the top of a page
    bool startsPage = false;
    bool fullWidth = false;  // spans every column (a heading); it comes first on its page
};

struct RowPlace {
    int page = 0;  // from 0
    double y = 0;  // the row's top, from the top of the page's text area
    int column = 0;
};

// Places the blocks' rows on pages of `pageHeight`, in order: a block that does not fit on
// what is left of a page goes to the next one; a block taller than a page starts where it is
// and breaks between rows; a row taller than a page has a page of its own. Returns one place
// a row, block after block, and *pageCount.
QList<RowPlace> FlowRows(const QList<FlowBlock>& blocks, double pageHeight, int* pageCount);

// The same in `columns` columns a page: a block that does not fit in what is left of a column
// goes to the next column, then to the next page. A full-width block at the top of a page
// takes its height from every column of that page.
QList<RowPlace> FlowColumns(const QList<FlowBlock>& blocks, double pageHeight, int columns,
                            int* pageCount);

}  // namespace vopralis
