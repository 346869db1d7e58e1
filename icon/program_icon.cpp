/*
 * Draws the icon in painter's order on a 32 by 32 grid scaled to the wanted size: the sheet, four
 * answer rows, then the tick over them.
 */
#include "icon/program_icon.h"

#include <QPainter>

namespace vopralis::glyphs {

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);

}  // namespace

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels, and the area around the sheet is left
    // unpainted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4.5, 1.5, 23, 29), 2, 2);
    for (int i = 0; i < 4; ++i) {
        // The rows lie at y = 8, 14, 20 and 26; the second gets the green circle.
        const qreal y = 8 + i * 6;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(i == 1 ? kGreen : Qt::white);
        p.drawEllipse(QPointF(9.5, y), 2, 2);
        p.setPen(QPen(Qt::gray, 1.5));
        p.drawLine(QPointF(13.5, y), QPointF(24.5, y));
    }
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(16, 17), QPointF(20.5, 22), QPointF(30, 9)}));
    return image;
}

}  // namespace vopralis::glyphs
