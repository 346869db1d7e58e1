/*
 * Turns text into rows that can be placed later: the text is wrapped at once with the device's own
 * metrics, and painting waits in a closure until the top of a row is known. PrintableText prepares
 * stored bytes, mm() converts lengths to device units, and paragraph() gives one Row per laid-out
 * line.
 */
#include "print/sheet_rows.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>

#include "core/ansi.h"

namespace vopralis {

QString PrintableText(const QByteArray& bytes) {
    QString text = FromAnsi(bytes);
    // The pair goes first: after the single replacements "\r\n" would have become two separators,
    // an empty line between.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QChar(u'\r'), QChar::LineSeparator);
    text.replace(QChar(u'\n'), QChar::LineSeparator);
    return text;
}

QString NameLine() {
    return QStringLiteral("Фамилия, имя: ______________________________    Класс: __________");
}

double RowMaker::mm(double millimetres) const {
    // At 600 dots per inch, 25.4 mm gives 600 units.
    return millimetres * m_device.logicalDpiY() / 25.4;
}

QList<Row> RowMaker::paragraph(const QString& text, const QFont& font, double x, double width,
                               Qt::Alignment alignment, const QString& label, double labelX) const {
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
        // The closure holds the layout by shared pointer, as a QTextLine only refers into it.
        // Subtracting the line's own y puts it at top: a line at y 20 painted at top 100 is drawn
        // from 80.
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

}  // namespace vopralis
