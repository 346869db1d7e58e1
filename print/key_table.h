#pragma once

#include <QList>

#include "print/print_options.h"
#include "print/sheet_order.h"
#include "print/sheet_rows.h"

namespace vopralis {

// The key of every sheet as one table: a row a number on the sheet, a column a variant ("Ответ"
// for the test as it stands), in the cells the printed number of the correct answer. The font
// is the largest (10 pt down to 5 pt) with which heading, table and scale fit `textHeight`;
// the table stands in panels of about 25 rows side by side as the width allows.
struct KeyTableRows {
    QList<Row> heading;     // "Ключ", the title and the note on what the numbers mean
    QList<Row> table;       // the header row, then a row a number
    QList<Row> scale;       // the grade scale, once
    double scaleSpace = 0;  // the space between table and scale
};

KeyTableRows KeyTable(const RowMaker& rows, const PrintSource& source,
                      const QList<SheetOrder>& sheets, double width, double textHeight);

}  // namespace vopralis
