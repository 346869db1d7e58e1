#include "print/sheet_pages.h"

#include <QDir>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <memory>

#include "core/ansi.h"
#include "pictures/picture_loader.h"
#include "print/answer_key.h"
#include "print/page_flow.h"
#include "print/print_fonts.h"
#include "print/sheet_order.h"

namespace vopralis {

namespace {

constexpr double kBodyPoints = 12;
constexpr double kTitlePoints = 16;
constexpr double kVariantPoints = 14;
constexpr double kFooterPoints = 10;
constexpr double kPictureDpi = 96;  // a picture's pixels are printed at the screen's size

// One row of a block: its height and how it paints itself with its top at y.
struct Row {
    double height = 0;
    std::function<void(QPainter&, double y)> paint;
};

struct Block {
    QList<Row> rows;
    double spaceBefore = 0;
    bool startsPage = false;
    int part = 0;  // a sheet or the keys: pages are numbered within a part
};

// Text with the line breaks a text box stores as line separators, for QTextLayout.
QString printableText(const QByteArray& bytes) {
    QString text = FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QChar(u'\r'), QChar::LineSeparator);
    text.replace(QChar(u'\n'), QChar::LineSeparator);
    return text;
}

class SheetBuilder {
public:
    SheetBuilder(QPagedPaintDevice& device, const PrintSource& source)
        : m_device(device), m_source(source), m_width(device.width()) {}

    double mm(double millimetres) const { return millimetres * m_device.logicalDpiY() / 25.4; }
    double width() const { return m_width; }
    QList<Block>& blocks() { return m_blocks; }
    QStringList problems() const { return m_problems; }

    // The lines of a paragraph at x, wrapped to the width; `label`, if any, stands before the
    // first line at labelX.
    QList<Row> paragraph(const QString& text, const QFont& font, double x, double width,
                         Qt::Alignment alignment = Qt::AlignLeft, const QString& label = {},
                         double labelX = 0) {
        const QFont deviceFont(font, &m_device);
        auto layout = std::make_shared<QTextLayout>(text, deviceFont, &m_device);
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        QList<Row> rows;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const bool withLabel = i == 0 && !label.isEmpty();
            rows.append({line.height(), [=](QPainter& painter, double top) {
                             const QTextLine l = layout->lineAt(i);
                             l.draw(&painter, QPointF(x, top - l.y()));
                             if (withLabel) {
                                 painter.setFont(deviceFont);
                                 painter.drawText(QPointF(labelX, top + l.ascent()), label);
                             }
                         }});
        }
        return rows;
    }

    Row space(double height) { return {height, {}}; }

    void add(QList<Row> rows, double spaceBefore, bool startsPage, int part) {
        m_blocks.append({std::move(rows), spaceBefore, startsPage, part});
    }

    void addSheet(const SheetOrder& sheet, int part) {
        const QFont body = PrintFont(kBodyPoints);
        QList<Row> heading;
        if (!m_source.title.isEmpty())
            heading += paragraph(m_source.title, PrintFont(kTitlePoints, true), 0, m_width,
                                 Qt::AlignHCenter);
        if (sheet.variant > 0)
            heading += paragraph(QStringLiteral("Вариант %1").arg(sheet.variant),
                                 PrintFont(kVariantPoints, true), 0, m_width, Qt::AlignHCenter);
        heading.append(space(mm(4)));
        heading += paragraph(QStringLiteral("Фамилия, имя: ______________________________    "
                                            "Класс: __________"),
                             body, 0, m_width);
        heading.append(space(mm(2)));
        heading += paragraph(QStringLiteral("Время: %1 мин        Вопросов: %2")
                                 .arg(m_source.settings.TestTime)
                                 .arg(sheet.questions.size()),
                             body, 0, m_width);
        add(heading, 0, true, part);

        const QFontMetricsF metrics(QFont(body, &m_device));
        const double textX = metrics.horizontalAdvance(QStringLiteral("100. "));
        const double answerX = textX + metrics.horizontalAdvance(QStringLiteral("5) "));
        for (qsizetype i = 0; i < sheet.questions.size(); ++i) {
            const PrintedQuestion& printed = sheet.questions[i];
            const Question& question = m_source.questions[printed.testNumber - 1];
            QList<Row> rows =
                paragraph(printableText(question.question), body, textX, m_width - textX,
                          Qt::AlignLeft, QStringLiteral("%1.").arg(i + 1), 0);
            rows += pictureRows(question.picture, textX);
            for (int p = 0; p < AnswersPerQuestion; ++p)
                rows += paragraph(printableText(question.answers[printed.answerOrder[p] - 1]), body,
                                  answerX, m_width - answerX, Qt::AlignLeft,
                                  QStringLiteral("%1)").arg(p + 1), textX);
            add(rows, mm(5), false, part);
        }
    }

    void addKey(const SheetOrder& sheet, int part) {
        const QFont body = PrintFont(kBodyPoints);
        QList<Row> heading = paragraph(QStringLiteral("Ключ"), PrintFont(kTitlePoints, true), 0,
                                       m_width, Qt::AlignHCenter);
        QString subtitle = m_source.title;
        if (sheet.variant > 0)
            subtitle += (subtitle.isEmpty() ? QString() : QStringLiteral(". ")) +
                        QStringLiteral("Вариант %1").arg(sheet.variant);
        if (!subtitle.isEmpty())
            heading +=
                paragraph(subtitle, PrintFont(kVariantPoints, true), 0, m_width, Qt::AlignHCenter);
        heading.append(space(mm(3)));
        add(heading, 0, true, part);

        const bool inVariant = sheet.variant > 0;
        QStringList entries;
        for (qsizetype i = 0; i < sheet.questions.size(); ++i)
            entries.append(KeyEntryText(static_cast<int>(i) + 1, sheet.questions[i], inVariant));
        const QFontMetricsF metrics(QFont(body, &m_device));
        double cellWidth = 0;
        for (const QString& entry : entries)
            cellWidth = std::max(cellWidth, metrics.horizontalAdvance(entry));
        cellWidth += mm(8);
        const int columns = std::max(1, static_cast<int>(m_width / cellWidth));
        for (qsizetype first = 0; first < entries.size(); first += columns) {
            QList<Row> line;
            for (qsizetype c = 0; c < columns && first + c < entries.size(); ++c) {
                QList<Row> cell = paragraph(entries[first + c], body, c * cellWidth, cellWidth);
                if (line.isEmpty()) {
                    line = cell;
                    continue;
                }
                // Cells of one line share its first row; an entry is never wider than a cell.
                auto left = line[0].paint;
                auto right = cell[0].paint;
                line[0].paint = [left, right](QPainter& painter, double y) {
                    left(painter, y);
                    right(painter, y);
                };
            }
            add(line, 0, false, part);
        }

        const int count = static_cast<int>(sheet.questions.size());
        QList<Row> scale =
            paragraph(QStringLiteral("Шкала оценок"), PrintFont(kBodyPoints, true), 0, m_width);
        for (const QString& line : GradeScaleLines(m_source.settings, count))
            scale += paragraph(line, body, 0, m_width);
        add(scale, mm(6), false, part);
    }

private:
    QList<Row> pictureRows(const QByteArray& name, double x) {
        if (!HasPictureName(name)) return {};
        const QImage* picture = loadPicture(name);
        if (!picture) {
            return paragraph(QStringLiteral("[рисунок «%1» не напечатан]").arg(FromAnsi(name)),
                             PrintFont(kBodyPoints), x, m_width - x);
        }
        // At the screen's size, but at most a third of the page wide and one page high.
        QSizeF size(picture->width() * m_device.logicalDpiX() / kPictureDpi,
                    picture->height() * m_device.logicalDpiY() / kPictureDpi);
        const QSizeF bound(m_width / 3, m_device.height() * 0.8);
        if (size.width() > bound.width() || size.height() > bound.height())
            size.scale(bound, Qt::KeepAspectRatio);
        const double gap = mm(2);
        QImage image = *picture;  // shares the data: the PDF holds one copy of a picture
        return {{size.height() + 2 * gap, [image, x, size, gap](QPainter& painter, double top) {
                     painter.drawImage(QRectF(QPointF(x, top + gap), size), image);
                 }}};
    }

    const QImage* loadPicture(const QByteArray& name) {
        auto found = m_pictures.find(name);
        if (found == m_pictures.end()) {
            QImage image;
            if (!IsShowablePictureName(name)) {
                m_problems.append(QStringLiteral("Имя рисунка «%1» указывает за пределы папки "
                                                 "рисунков.")
                                      .arg(FromAnsi(name)));
            } else {
                PictureResult loaded =
                    LoadPicture(QDir(m_source.pictureFolder).filePath(FromAnsi(name)));
                if (loaded.ok())
                    image = loaded.image;
                else
                    m_problems.append(loaded.error);
            }
            found = m_pictures.insert(name, image);
        }
        return found->isNull() ? nullptr : &*found;
    }

    QPagedPaintDevice& m_device;
    const PrintSource& m_source;
    double m_width;
    QList<Block> m_blocks;
    QHash<QByteArray, QImage> m_pictures;
    QStringList m_problems;
};

}  // namespace

void UseSheetPageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

PrintOutcome PaintTest(QPagedPaintDevice& device, const PrintSource& source,
                       const PrintOptions& options) {
    PrintOutcome outcome;
    QPainter painter;
    if (!painter.begin(&device)) return outcome;
    painter.setRenderHint(QPainter::LosslessImageRendering);

    SheetBuilder builder(device, source);
    const QList<SheetOrder> sheets = SheetsFor(source.questions, options);
    for (qsizetype s = 0; s < sheets.size(); ++s) builder.addSheet(sheets[s], static_cast<int>(s));
    if (options.withKey)
        for (qsizetype s = 0; s < sheets.size(); ++s)
            builder.addKey(sheets[s], static_cast<int>(sheets.size()));

    const QFont footerFont(PrintFont(kFooterPoints), &device);
    const double footerHeight = QFontMetricsF(footerFont).height() + builder.mm(4);
    const double textHeight = device.height() - footerHeight;
    QList<FlowBlock> flow;
    for (const Block& block : builder.blocks()) {
        FlowBlock f{{}, block.spaceBefore, block.startsPage};
        for (const Row& row : block.rows) f.rowHeights.append(row.height);
        flow.append(f);
    }
    int pageCount = 0;
    const QList<RowPlace> places = FlowRows(flow, textHeight, &pageCount);

    // Pages of a part follow one another, since every part starts a page.
    QList<int> partOfPage(pageCount, 0);
    qsizetype r = 0;
    for (const Block& block : builder.blocks())
        for (qsizetype i = 0; i < block.rows.size(); ++i) partOfPage[places[r++].page] = block.part;

    int page = 0;
    auto paintFooter = [&](int p) {
        const int first = static_cast<int>(partOfPage.indexOf(partOfPage[p]));
        const int last = static_cast<int>(partOfPage.lastIndexOf(partOfPage[p]));
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, textHeight, builder.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Стр. %1 из %2").arg(p - first + 1).arg(last - first + 1));
    };
    r = 0;
    for (const Block& block : builder.blocks()) {
        for (const Row& row : block.rows) {
            const RowPlace place = places[r++];
            while (page < place.page) {
                paintFooter(page++);
                device.newPage();
            }
            if (row.paint) row.paint(painter, place.y);
        }
    }
    paintFooter(page);
    painter.end();
    outcome.ok = true;
    outcome.pageCount = pageCount;
    outcome.problems = builder.problems();
    return outcome;
}

}  // namespace vopralis
