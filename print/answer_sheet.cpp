/*
 * Lays out the answer form as two lists of rows, a heading and a grid of numbered boxes. The
 * grid's sizes are worked out once from the device's font metrics and the given width, then shared
 * by its rows. Each grid row gathers its entries now and carries a function that draws them later
 * at the top it is handed.
 */
#include "print/answer_sheet.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "print/print_fonts.h"

namespace vopralis {

AnswerSheetRows AnswerSheet(const RowMaker& rows, const PrintSource& source,
                            const SheetOrder& sheet, const QString& head, double width) {
    AnswerSheetRows out;
    const QFont body = PrintFont(kBodyPoints);
    out.heading = rows.paragraph(QStringLiteral("Бланк ответов"), PrintFont(kTitlePoints, true), 0,
                                 width, Qt::AlignHCenter);
    if (!head.isEmpty())
        out.heading +=
            rows.paragraph(head, PrintFont(kVariantPoints, true), 0, width, Qt::AlignHCenter);
    out.heading.append(RowMaker::space(rows.mm(4)));
    out.heading += rows.paragraph(NameLine(), body, 0, width);
    out.heading.append(RowMaker::space(rows.mm(2)));
    out.heading += rows.paragraph(
        QStringLiteral("Обведите или зачеркните номер выбранного ответа."), body, 0, width);
    out.heading.append(RowMaker::space(rows.mm(3)));

    // Bound to the rows' device, so that the widths measured here hold at its resolution.
    const QFont numberFont(body, &rows.device());
    const QFont boxFont(PrintFont(9), &rows.device());
    const QFontMetricsF metrics(numberFont);
    const double numberWidth = metrics.horizontalAdvance(QStringLiteral("100. "));
    const double box = rows.mm(4.5);
    const double boxGap = rows.mm(1);
    // Room for AnswersPerQuestion boxes is kept whatever a question prints, so that the columns
    // line up from row to row.
    const double entryWidth = numberWidth + AnswersPerQuestion * (box + boxGap) + rows.mm(4);
    // At least one column, even when the width is less than an entry; zero would divide the next
    // count by zero.
    const int perLine = std::max(1, static_cast<int>(width / entryWidth));
    const int count = static_cast<int>(sheet.questions.size());
    // Rounded up: 10 questions in 3 columns take (10 + 2) / 3 = 4 lines.
    const int lines = (count + perLine - 1) / perLine;
    const double inset = rows.mm(1);
    const double rowHeight = box + rows.mm(1.8);
    for (int line = 0; line < lines; ++line) {
        QList<std::pair<int, int>> entries;  // {number on the sheet, answers printed}
        // Down the columns, so that the numbers read as on the sheet.
        for (int c = 0; c < perLine; ++c) {
            const int index = c * lines + line;
            if (index >= count) continue;
            const PrintedQuestion& printed = sheet.questions[index];
            // testNumber counts from 1, so the sheet must have been made from this same source.
            const Question& question = source.questions[printed.testNumber - 1];
            entries.append({index + 1, static_cast<int>(PrintedAnswers(question, printed).size())});
        }
        // Captured by copy: the row is drawn after this function's locals are gone.
        out.grid.append({rowHeight, [=](QPainter& painter, double top) {
                             for (qsizetype c = 0; c < entries.size(); ++c) {
                                 const double x = c * entryWidth;
                                 painter.setFont(numberFont);
                                 painter.drawText(QRectF(x, top, numberWidth, box),
                                                  Qt::AlignRight | Qt::AlignVCenter,
                                                  QStringLiteral("%1.").arg(entries[c].first));
                                 painter.setFont(boxFont);
                                 for (int k = 0; k < entries[c].second; ++k) {
                                     const QRectF cell(x + numberWidth + inset + k * (box + boxGap),
                                                       top, box, box);
                                     painter.drawRect(cell);
                                     painter.drawText(cell, Qt::AlignCenter,
                                                      QString::number(k + 1));
                                 }
                             }
                         }});
    }
    return out;
}

}  // namespace vopralis
