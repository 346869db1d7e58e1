/*
 * Assigns each row a page, a height and a column by walking the blocks once with a running
 * position. Both functions first decide whether the whole block should move on, then place its
 * rows one by one, breaking between them where needed.
 */
#include "print/page_flow.h"

#include <numeric>

namespace vopralis {

QList<RowPlace> FlowRows(const QList<FlowBlock>& blocks, double pageHeight, int* pageCount) {
    QList<RowPlace> places;
    int page = 0;
    double y = 0;
    bool pageUsed = false;
    auto nextPage = [&] {
        ++page;
        y = 0;
        pageUsed = false;
    };
    for (const FlowBlock& block : blocks) {
        // Only a used page is left, so a first block that starts a page makes no blank one.
        if (block.startsPage && pageUsed) nextPage();
        const double height =
            std::accumulate(block.rowHeights.begin(), block.rowHeights.end(), 0.0);
        // With 100 a page, y at 60, a space of 10 and a block of 60, the block moves and loses its
        // space.
        if (pageUsed && y + block.spaceBefore + height > pageHeight && height <= pageHeight)
            nextPage();
        if (pageUsed) y += block.spaceBefore;
        for (double rowHeight : block.rowHeights) {
            // On an unused page even a row that is too tall is placed, which avoids empty pages.
            if (pageUsed && y + rowHeight > pageHeight) nextPage();
            places.append({page, y});
            y += rowHeight;
            pageUsed = true;
        }
    }
    *pageCount = page + 1;
    return places;
}

QList<RowPlace> FlowColumns(const QList<FlowBlock>& blocks, double pageHeight, int columns,
                            int* pageCount) {
    QList<RowPlace> places;
    int page = 0;
    int column = 0;
    double top = 0;  // where the columns start under a full-width block
    double y = 0;
    bool columnUsed = false;
    // Stays true when a new column begins, unlike columnUsed, so startsPage still works there.
    bool pageUsed = false;
    auto nextPage = [&] {
        ++page;
        column = 0;
        top = 0;
        y = 0;
        columnUsed = false;
        pageUsed = false;
    };
    auto nextColumn = [&] {
        if (column + 1 >= columns) return nextPage();
        ++column;
        y = top;
        columnUsed = false;
    };
    for (const FlowBlock& block : blocks) {
        if (block.startsPage && pageUsed) nextPage();
        const double height =
            std::accumulate(block.rowHeights.begin(), block.rowHeights.end(), 0.0);
        if (block.fullWidth && (column > 0 || columnUsed)) nextPage();
        // Under a heading of 20, a block of 90 fits no column of 80, so it stays and breaks
        // between rows.
        if (columnUsed && y + block.spaceBefore + height > pageHeight && height <= pageHeight - top)
            nextColumn();
        if (columnUsed) y += block.spaceBefore;
        for (double rowHeight : block.rowHeights) {
            if (columnUsed && y + rowHeight > pageHeight) nextColumn();
            places.append({page, y, block.fullWidth ? 0 : column});
            y += rowHeight;
            columnUsed = true;
            pageUsed = true;
        }
        if (block.fullWidth) top = y;
    }
    *pageCount = page + 1;
    return places;
}

}  // namespace vopralis
