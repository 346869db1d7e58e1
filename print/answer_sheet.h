#pragma once

#include <QList>
#include <QString>

#include "print/print_options.h"
#include "print/sheet_order.h"
#include "print/sheet_rows.h"

namespace vopralis {

// "Бланк ответов": the pupil marks a number a question on a page of its own, "N." and a box
// for each printed answer, numbered down the columns as on the sheet.
struct AnswerSheetRows {
    QList<Row> heading;  // "Бланк ответов", `head` (title and variant), name line, instruction
    QList<Row> grid;
};

AnswerSheetRows AnswerSheet(const RowMaker& rows, const PrintSource& source,
                            const SheetOrder& sheet, const QString& head, double width);

}  // namespace vopralis
