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
        if (block.startsPage && pageUsed) nextPage();
        const double height =
            std::accumulate(block.rowHeights.begin(), block.rowHeights.end(), 0.0);
        if (pageUsed && y + block.spaceBefore + height > pageHeight && height <= pageHeight)
            nextPage();
        if (pageUsed) y += block.spaceBefore;
        for (double rowHeight : block.rowHeights) {
            if (pageUsed && y + rowHeight > pageHeight) nextPage();
            places.append({page, y});
            y += rowHeight;
            pageUsed = true;
        }
    }
    *pageCount = page + 1;
    return places;
}

}  // namespace vopralis
