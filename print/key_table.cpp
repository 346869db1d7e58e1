/*
 * Lays out the answer key as rows that paint themselves later. KeyTable first builds the heading
 * and the grade scale, whose heights do not depend on the table's font, then tries fonts from
 * large to small until the table fits the height left over. The chosen measures are copied into
 * each table row's painting function, so the rows can be drawn after KeyTable has returned.
 */
#include "print/key_table.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "print/answer_key.h"
#include "print/print_fonts.h"

namespace vopralis {

namespace {

// Kept from largest to smallest, since the search stops at the first size that fits.
constexpr double kKeyFontSizes[] = {10, 9, 8, 7, 6.5, 6, 5.5, 5};

// The table's font and measures.
struct Fit {
    QFont font, headerFont;
    // The width of an answer cell, the width of the number column and the height of a row, in the
    // device's units.
    double cell = 0, label = 0, row = 0;
    // `rows` is the number of question rows in a panel, without the header.
    int panels = 1, rows = 0;
};

}  // namespace

KeyTableRows KeyTable(const RowMaker& rows, const PrintSource& source,
                      const QList<SheetOrder>& sheets, double width, double textHeight) {
    KeyTableRows out;
    const QFont body = PrintFont(kBodyPoints);
    // A single sheet with a variant number also counts, so its column is headed by that number and
    // not by "Ответ".
    const bool variants = sheets.size() > 1 || sheets.value(0).variant > 0;
    out.heading = rows.paragraph(QStringLiteral("Ключ"), PrintFont(kTitlePoints, true), 0, width,
                                 Qt::AlignHCenter);
    if (!source.title.isEmpty())
        out.heading += rows.paragraph(source.title, PrintFont(kVariantPoints, true), 0, width,
                                      Qt::AlignHCenter);
    out.heading.append(RowMaker::space(rows.mm(3)));
    out.heading += rows.paragraph(KeyTableNote(variants ? static_cast<int>(sheets.size()) : 0),
                                  body, 0, width);
    out.heading.append(RowMaker::space(rows.mm(3)));
    // The first sheet sets the count for all: every other sheet needs at least as many questions,
    // as the cells index them by the same number.
    const int count = static_cast<int>(sheets.value(0).questions.size());
    out.scale =
        rows.paragraph(QStringLiteral("Шкала оценок"), PrintFont(kBodyPoints, true), 0, width);
    for (const QString& line : GradeScaleLines(source.settings, count))
        out.scale += rows.paragraph(line, body, 0, width);
    out.scaleSpace = rows.mm(6);
    double fixedHeight = out.scaleSpace;
    for (const Row& row : out.heading) fixedHeight += row.height;
    for (const Row& row : out.scale) fixedHeight += row.height;

    QStringList headers;
    if (variants)
        for (const SheetOrder& sheet : sheets) headers << QString::number(sheet.variant);
    else
        headers << QStringLiteral("Ответ");
    const int columns = static_cast<int>(headers.size());
    const double panelGap = rows.mm(3);
    // Rows of about 25 a panel read best; more panels side by side only when they fit.
    const int panelsWanted = std::max(1, (count + 24) / 25);
    Fit fit;
    // The largest font that fits one page; the variants' numbers may be smaller than the
    // cells' single digits, so that 30 columns of them stand twice side by side.
    auto fits = [&](double points, double headerScale) {
        // Tied to the output device, so that the metrics match what is painted there and not the
        // screen.
        fit.font = QFont(PrintFont(points), &rows.device());
        fit.headerFont = QFont(PrintFont(points * headerScale), &rows.device());
        const QFontMetricsF m(fit.font);
        const QFontMetricsF headerMetrics(fit.headerFont);
        double widest = std::max(m.horizontalAdvance(QStringLiteral("5")),
                                 m.horizontalAdvance(KeyCellText({})));
        for (const QString& header : headers)
            widest = std::max(widest, headerMetrics.horizontalAdvance(header));
        // A digit's width between two numbers keeps them apart for the eye and for readers.
        fit.cell = widest + std::max(rows.mm(1), m.horizontalAdvance(QStringLiteral("0")));
        fit.label = m.horizontalAdvance(QStringLiteral("100")) + rows.mm(1);
        fit.row = m.height() + rows.mm(1);
        const double panel = fit.label + columns * fit.cell;
        fit.panels =
            std::clamp(static_cast<int>((width + panelGap) / (panel + panelGap)), 1, panelsWanted);
        // Rounded up, so the last panel may be shorter: 50 questions in 3 panels make rows of 17,
        // 17 and 16.
        fit.rows = (count + fit.panels - 1) / fit.panels;
        return (fit.rows + 1) * fit.row + fixedHeight <= textHeight;
    };
    // The lambda lets return leave both loops at once. If nothing fits, `fit` keeps the last try,
    // 5 pt with headers at 0.6 of that.
    [&] {
        for (double points : kKeyFontSizes)
            for (double headerScale : {1.0, 0.6})
                if (fits(points, headerScale)) return;
    }();
    const double panelWidth = fit.label + columns * fit.cell + panelGap;
    auto tableRow = [&](int row) {  // row -1: the header
        // Captured by value because painting happens after the locals are gone; `fit` must
        // therefore be final before the first call.
        return Row{
            fit.row, [=](QPainter& painter, double top) {
                for (int panel = 0; panel < fit.panels; ++panel) {
                    // Numbers run down a panel, then on to the next: with 20 rows a panel, row 4
                    // shows 5, 25 and 45.
                    const int index = panel * fit.rows + row;
                    if (row >= 0 && index >= count) continue;
                    const double x = panel * panelWidth;
                    const QRectF label(x, top, fit.label, fit.row);
                    painter.setFont(fit.font);
                    painter.drawRect(label);
                    painter.drawText(label, Qt::AlignCenter,
                                     row < 0 ? QStringLiteral("№") : QString::number(index + 1));
                    if (row < 0) painter.setFont(fit.headerFont);
                    for (int c = 0; c < columns; ++c) {
                        const QRectF cell(x + fit.label + c * fit.cell, top, fit.cell, fit.row);
                        painter.drawRect(cell);
                        painter.drawText(
                            cell, Qt::AlignCenter,
                            row < 0 ? headers[c] : KeyCellText(sheets[c].questions[index]));
                    }
                }
            }};
    };
    out.table.append(tableRow(-1));
    for (int row = 0; row < fit.rows; ++row) out.table.append(tableRow(row));
    return out;
}

}  // namespace vopralis
