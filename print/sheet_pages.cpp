/*
 * Lays the test out as rows and paints them on a paged device. PaintTest works in passes:
 * SheetBuilder turns sheets and keys into blocks of rows; the flow functions see the rows'
 * heights, not their contents, and return a page, a column and a y for each row; a last walk over
 * the same blocks paints the rows and turns the pages. The passes are tied together by row order,
 * so they must visit the rows alike. Positions are in device units, with the origin inside the
 * margins.
 */
#include "print/sheet_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "print/answer_sheet.h"
#include "print/key_table.h"
#include "print/page_flow.h"
#include "print/print_fonts.h"
#include "print/printed_pictures.h"
#include "print/sheet_order.h"
#include "print/sheet_rows.h"

namespace vopralis {

namespace {

constexpr double kCompactPoints = 11;
constexpr double kFooterPoints = 10;
constexpr double kPictureDpi = 96;  // a picture's pixels are printed at the screen's size

struct Block {
    QList<Row> rows;
    double spaceBefore = 0;
    bool startsPage = false;
    int part = 0;  // a sheet or the keys: pages are numbered within a part
    bool fullWidth = false;
};

// Collects the blocks of the whole print run. It keeps references to the device, the source and
// the options, so these must outlive it; the rows it builds are painted after the last one is
// added.
class SheetBuilder {
public:
    SheetBuilder(QPagedPaintDevice& device, const PrintSource& source, const PrintOptions& options,
                 double textHeight)
        : m_device(device),
          m_rows(device),
          m_source(source),
          m_options(options),
          m_width(device.width()),
          m_textHeight(textHeight),
          m_pictures(source.pictureFolder, source.pictures) {
        // Set in the body because columnGap() needs m_rows ready. On a text width of 170 mm two
        // columns are (170 - 8) / 2 = 81 mm each, and columnX(1) is 89 mm.
        m_columnWidth = options.columns > 1 ? (m_width - columnGap()) / 2 : m_width;
    }

    double mm(double millimetres) const { return m_rows.mm(millimetres); }
    double width() const { return m_width; }
    double columnGap() const { return mm(8); }
    double columnX(int column) const { return column * (m_columnWidth + columnGap()); }
    QList<Block>& blocks() { return m_blocks; }
    QStringList problems() const { return m_pictures.problems(); }
    // The running head of a part's later pages, without the page number.
    const QStringList& partHeads() const { return m_partHeads; }

    QList<Row> paragraph(const QString& text, const QFont& font, double x, double width,
                         Qt::Alignment alignment = Qt::AlignLeft, const QString& label = {},
                         double labelX = 0) const {
        return m_rows.paragraph(text, font, x, width, alignment, label, labelX);
    }
    static Row space(double height) { return RowMaker::space(height); }

    void add(QList<Row> rows, double spaceBefore, bool startsPage, int part,
             bool fullWidth = false) {
        m_blocks.append({std::move(rows), spaceBefore, startsPage, part, fullWidth});
    }

    // Gives an empty string for an untitled, unshuffled test; the page number is then printed
    // alone.
    QString headOf(int variant) const {
        QStringList parts;
        if (!m_source.title.isEmpty()) parts << m_source.title;
        if (variant > 0) parts << QStringLiteral("Вариант %1").arg(variant);
        return parts.join(QStringLiteral(" · "));
    }

    void addSheet(const SheetOrder& sheet, int part) {
        // One head is appended for each part, so `part` must equal the list's size at this moment;
        // PaintTest numbers the parts 0, 1, 2 in the order it adds them.
        m_partHeads.append(headOf(sheet.variant));
        QFont body = PrintFont(kBodyPoints);
        QList<Row> heading;
        if (!m_source.title.isEmpty())
            heading += paragraph(m_source.title, PrintFont(kTitlePoints, true), 0, m_width,
                                 Qt::AlignHCenter);
        if (sheet.variant > 0)
            heading += paragraph(QStringLiteral("Вариант %1").arg(sheet.variant),
                                 PrintFont(kVariantPoints, true), 0, m_width, Qt::AlignHCenter);
        heading.append(space(mm(4)));
        heading += paragraph(NameLine(), body, 0, m_width);
        heading.append(space(mm(2)));
        heading += paragraph(QStringLiteral("Время: %1 мин        Вопросов: %2")
                                 .arg(m_source.settings.TestTime)
                                 .arg(sheet.questions.size()),
                             body, 0, m_width);
        // Full width even with two columns, and the block that opens the part's first page.
        add(heading, 0, true, part, true);

        const bool compact = m_options.layout == SheetLayout::Compact;
        // The compact sheet's questions a point smaller, still easily read on paper.
        if (compact) body = PrintFont(kCompactPoints);
        // Measured against the device, since widths for the screen would not match the positions
        // on the page.
        const QFontMetricsF metrics(QFont(body, &m_device));
        // Room for a three-digit number, so question texts line up whether the label is "7." or
        // "100.".
        const double textX = metrics.horizontalAdvance(QStringLiteral("100. "));
        const double answerX = textX + metrics.horizontalAdvance(QStringLiteral("5) "));
        const double width = m_columnWidth;
        for (qsizetype i = 0; i < sheet.questions.size(); ++i) {
            const PrintedQuestion& printed = sheet.questions[i];
            const Question& question = m_source.questions[printed.testNumber - 1];
            QList<Row> rows =
                paragraph(PrintableText(question.question), body, textX, width - textX,
                          Qt::AlignLeft, QStringLiteral("%1.").arg(i + 1), 0);
            rows += pictureRows(question.picture, textX);
            const QList<int> answers = PrintedAnswers(question, printed);
            if (compact) {
                rows += answersOnLines(question, answers, body, textX, width);
            } else {
                for (qsizetype p = 0; p < answers.size(); ++p)
                    rows += paragraph(PrintableText(question.answers[answers[p] - 1]), body,
                                      answerX, width - answerX, Qt::AlignLeft,
                                      QStringLiteral("%1)").arg(p + 1), textX);
            }
            add(rows, compact ? mm(2) : mm(5), false, part);
        }
        if (m_options.answerSheet) addAnswerSheet(sheet, part);
    }

    // The pupil marks a number a question on a page of its own: "N." and a box for each
    // printed answer.
    void addAnswerSheet(const SheetOrder& sheet, int part) {
        AnswerSheetRows rows = AnswerSheet(m_rows, m_source, sheet, headOf(sheet.variant), m_width);
        // The same part as the questions, so its pages continue their numbering.
        add(rows.heading, 0, true, part, true);
        add(rows.grid, 0, false, part, true);
    }

    // The keys of all sheets as one table, question by sheet, in a font small enough for one
    // page, with the note on what its numbers mean and the grade scale once.
    void addKeyTable(const QList<SheetOrder>& sheets, int part) {
        m_partHeads.append(QStringLiteral("Ключ") + (m_source.title.isEmpty()
                                                         ? QString()
                                                         : QStringLiteral(" · ") + m_source.title));
        KeyTableRows key = KeyTable(m_rows, m_source, sheets, m_width, m_textHeight);
        add(key.heading, 0, true, part);
        add(key.table, 0, false, part);
        add(key.scale, key.scaleSpace, false, part);
    }

private:
    QList<Row> pictureRows(const QByteArray& name, double x) {
        if (!HasPictureName(name)) return {};
        const QImage* picture = m_pictures.load(name);
        if (!picture) return {};  // told to the teacher; the pupil's sheet shows no note
        // At the screen's size, but at most a third of the page wide and one page high.
        QSizeF size(picture->width() * m_device.logicalDpiX() / kPictureDpi,
                    picture->height() * m_device.logicalDpiY() / kPictureDpi);
        // The compact sheet keeps pictures smaller: a quarter of the page wide, 4 cm high.
        const bool compact = m_options.layout == SheetLayout::Compact;
        // At 1200 dpi a picture of 400 x 200 pixels is 5000 x 2500 units; a third of a 170 mm line
        // is about 2677, so on the standard sheet it shrinks to about 2677 x 1339. The column's
        // room to the right of x is a further limit.
        const QSizeF bound(std::min(compact ? m_width / 4 : m_width / 3, m_columnWidth - x),
                           compact ? mm(40) : m_device.height() * 0.8);
        if (size.width() > bound.width() || size.height() > bound.height())
            size.scale(bound, Qt::KeepAspectRatio);
        const double gap = mm(2);
        QImage image = *picture;  // shares the data: the PDF holds one copy of a picture
        // The row is painted after later load() calls, which may move the cached images, so it
        // captures the image itself and not the pointer.
        return {{size.height() + 2 * gap, [image, x, size, gap](QPainter& painter, double top) {
                     painter.drawImage(QRectF(QPointF(x, top + gap), size), image);
                 }}};
    }

    // Compact answers: "1) text" after one another on a line while they fit, a new line when
    // the next one does not; an answer wider than a line, or of several lines, on lines of its
    // own.
    QList<Row> answersOnLines(const Question& question, const QList<int>& answers,
                              const QFont& body, double x, double width) {
        const QFont font(body, &m_device);
        const QFontMetricsF metrics(font);
        const double gap = mm(6);
        const double lineHeight = metrics.height();
        struct Item {
            QString label, text;
            double labelWidth, width;
        };
        QList<Row> rows;
        QList<std::pair<double, Item>> line;  // {x, item}
        double nextX = x;
        auto endLine = [&] {
            if (line.isEmpty()) return;
            // The items are copied into the callback, since `line` is cleared right after and
            // painting comes much later.
            rows.append({lineHeight,
                         [font, lineHeight, items = line, metrics](QPainter& painter, double top) {
                             painter.setFont(font);
                             for (const auto& [left, item] : items) {
                                 // drawText() at a point takes the baseline, which lies the ascent
                                 // below the row's top.
                                 const double baseline = top + metrics.ascent();
                                 painter.drawText(QPointF(left, baseline), item.label);
                                 painter.drawText(QPointF(left + item.labelWidth, baseline),
                                                  item.text);
                             }
                         }});
            line.clear();
            nextX = x;
        };
        for (qsizetype p = 0; p < answers.size(); ++p) {
            const QString label = QStringLiteral("%1) ").arg(p + 1);
            const QString text = PrintableText(question.answers[answers[p] - 1]);
            const double labelWidth = metrics.horizontalAdvance(label);
            const double itemWidth = labelWidth + metrics.horizontalAdvance(text);
            if (text.contains(QChar::LineSeparator) || itemWidth > width - x) {
                // Ends the line begun before, so that the answers stay in order.
                endLine();
                rows += paragraph(text, body, x + labelWidth, width - x - labelWidth, Qt::AlignLeft,
                                  label.trimmed(), x);
                continue;
            }
            // nextX already includes x, hence the comparison with width. With x = 10, width = 80
            // and gap = 6, items of 30, 30 and 20 go to 10 and 46; the third would start at 82, so
            // it opens a new line at 10.
            if (!line.isEmpty() && nextX + itemWidth > width) endLine();
            line.append({nextX, Item{label, text, labelWidth, itemWidth}});
            nextX += itemWidth + gap;
        }
        endLine();
        return rows;
    }

    QPagedPaintDevice& m_device;
    RowMaker m_rows;
    const PrintSource& m_source;
    const PrintOptions& m_options;
    double m_width;
    double m_textHeight;
    double m_columnWidth = 0;
    QStringList m_partHeads;
    QList<Block> m_blocks;
    PrintedPictures m_pictures;
};

}  // namespace

// To be called before PaintTest, which takes the width and height of the text area from the
// device.
void UseSheetPageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

PrintOutcome PaintTest(QPagedPaintDevice& device, const PrintSource& source,
                       const PrintOptions& options) {
    PrintOutcome outcome;
    QPainter painter;
    if (!painter.begin(&device)) return outcome;
    // Keeps pictures in a PDF free of JPEG artefacts.
    painter.setRenderHint(QPainter::LosslessImageRendering);

    const QFont footerFont(PrintFont(kFooterPoints), &device);
    // One line of text plus 4 mm of air, about 189 units at 1200 dpi. The strip is taken off the
    // page height, so the rows are flowed above it.
    const double footerHeight =
        QFontMetricsF(footerFont).height() + device.logicalDpiY() * 4 / 25.4;
    const double textHeight = device.height() - footerHeight;
    SheetBuilder builder(device, source, options, textHeight);
    const QList<SheetOrder> sheets = SheetsFor(source.questions, options);
    if (!options.keyOnly)
        for (qsizetype s = 0; s < sheets.size(); ++s)
            builder.addSheet(sheets[s], static_cast<int>(s));
    // Alone, the keys are part 0; after N sheets, numbered 0 to N - 1, they are part N.
    if (options.withKey || options.keyOnly)
        builder.addKeyTable(sheets, options.keyOnly ? 0 : static_cast<int>(sheets.size()));

    // The flow gets the heights and the blocks' settings; `places` answers row for row, and each
    // r++ below relies on that order.
    QList<FlowBlock> flow;
    for (const Block& block : builder.blocks()) {
        FlowBlock f{{}, block.spaceBefore, block.startsPage, block.fullWidth};
        for (const Row& row : block.rows) f.rowHeights.append(row.height);
        flow.append(f);
    }
    int pageCount = 0;
    const QList<RowPlace> places = options.columns > 1
                                       ? FlowColumns(flow, textHeight, 2, &pageCount)
                                       : FlowRows(flow, textHeight, &pageCount);

    // Pages of a part follow one another, since every part starts a page.
    QList<int> partOfPage(pageCount, 0);
    // r counts rows across all blocks, in the order they were given to the flow.
    qsizetype r = 0;
    for (const Block& block : builder.blocks())
        for (qsizetype i = 0; i < block.rows.size(); ++i) partOfPage[places[r++].page] = block.part;

    int page = 0;
    auto paintFooter = [&](int p) {
        // With parts 0, 0, 1, 1, 1 the page at index 3 has first = 2 and last = 4 and is printed
        // as page 2 of 3.
        const int first = static_cast<int>(partOfPage.indexOf(partOfPage[p]));
        const int last = static_cast<int>(partOfPage.lastIndexOf(partOfPage[p]));
        const QString pageNumber =
            QStringLiteral("Стр. %1 из %2").arg(p - first + 1).arg(last - first + 1);
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, textHeight, builder.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, pageNumber);
        // A loose later page says whose it is: in the top margin, above the text.
        const QString head = builder.partHeads().value(partOfPage[p]);
        // The first page has its heading instead. The strip runs from 12 to 4 mm above the text,
        // inside the 20 mm margin that UseSheetPageLayout sets.
        if (p > first)
            painter.drawText(
                QRectF(0, -builder.mm(12), builder.width(), builder.mm(8)),
                Qt::AlignHCenter | Qt::AlignBottom,
                (head.isEmpty() ? QString() : head + QStringLiteral(" · ")) + pageNumber);
    };
    r = 0;
    for (const Block& block : builder.blocks()) {
        for (const Row& row : block.rows) {
            const RowPlace place = places[r++];
            // The footer goes on before newPage(), as a finished page cannot be painted again. The
            // loop also covers a row placed several pages further on.
            while (page < place.page) {
                paintFooter(page++);
                device.newPage();
            }
            // A row without a callback only takes up height; its place has been counted above, so
            // r stays in step.
            if (!row.paint) continue;
            const double x = builder.columnX(place.column);
            // Rows know only positions within a column, so the painter is shifted for the second
            // one and shifted back before the next row or footer.
            if (x != 0) painter.translate(x, 0);
            row.paint(painter, place.y);
            if (x != 0) painter.translate(-x, 0);
        }
    }
    // The loop paints a footer when it leaves a page, so the last page needs its own.
    paintFooter(page);
    painter.end();
    outcome.ok = true;
    outcome.pageCount = pageCount;
    outcome.problems = builder.problems();
    return outcome;
}

}  // namespace vopralis
