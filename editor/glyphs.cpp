#include "editor/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResource>
#include <QTransform>
#include <algorithm>
#include <functional>

#include "editor/drawn_icon.h"
#include "icon/program_icon.h"

namespace vopralis::glyphs {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);

using Paint = std::function<void(QPainter&)>;

// `paint` draws in the glyph's own pixels (`size`), here stretched over `pixels`.
QPixmap drawAt(QSize pixels, QSize size, const Paint& paint) {
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pixels != size)
        painter.scale(qreal(pixels.width()) / size.width(), qreal(pixels.height()) / size.height());
    paint(painter);
    painter.end();
    return pixmap;
}

QIcon draw(QSize size, const Paint& paint) {
    return DrawnIcon(QIcon(drawAt(size, size, paint)), [size, paint](QSize pixels, qreal scale) {
        // Asked for less than the glyph's size (a button narrower than its glyph), it is
        // drawn smaller, keeping its shape, as Qt fits any icon.
        QSize shown = size * scale;
        if (shown.width() > pixels.width() || shown.height() > pixels.height())
            shown.scale(pixels, Qt::KeepAspectRatio);
        return drawAt(shown, size, paint);
    });
}

void sheet(QPainter& p, QRectF r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(Qt::gray, 1));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void arrow(QPainter& p, bool left) {
    // Drawn pointing left; the right arrow is its mirror image.
    QPainterPath path;
    path.moveTo(2, 8);
    path.lineTo(9, 2);
    path.lineTo(9, 5);
    path.lineTo(14, 5);
    path.lineTo(14, 11);
    path.lineTo(9, 11);
    path.lineTo(9, 14);
    path.closeSubpath();
    if (!left) path = QTransform(-1, 0, 0, 1, 16, 0).map(path);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kNavy);
    p.drawPath(path);
}

void landscape(QPainter& p, QRectF r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(160, 208, 255));
    p.drawRect(r);
    p.setBrush(QColor(255, 220, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.left() + 5, r.top() + 5), 2.5, 2.5);
    QPainterPath hills;
    hills.moveTo(r.left() + 1, r.bottom());
    hills.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
    hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.5);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(kGreen);
    p.drawPath(hills);
}

void cross(QPainter& p, QRectF r) {
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void plus(QPainter& p, QPointF c) {
    p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
    p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 3.5));
}

}  // namespace

QIcon Previous() {
    return draw({16, 16}, [](QPainter& p) { arrow(p, true); });
}

QIcon Next() {
    return draw({16, 16}, [](QPainter& p) { arrow(p, false); });
}

QIcon NewQuestion() {
    return draw({16, 16}, [](QPainter& p) {
        sheet(p, {1.5, 1.5, 10, 13});
        plus(p, {11.5, 11.5});
    });
}

QIcon InsertQuestion() {
    return draw({16, 16}, [](QPainter& p) {
        sheet(p, {4.5, 1.5, 10, 13});
        p.setPen(QPen(kNavy, 2));
        p.drawLine(QPointF(0.5, 8), QPointF(7, 8));
        p.setBrush(kNavy);
        p.drawPolygon(QPolygonF({QPointF(9, 8), QPointF(5.5, 5), QPointF(5.5, 11)}));
    });
}

QIcon DeleteQuestion() {
    return draw({16, 16}, [](QPainter& p) {
        sheet(p, {1.5, 1.5, 10, 13});
        cross(p, {8, 8, 6.5, 6.5});
    });
}

QIcon AttachPicture() {
    return draw({23, 19}, [](QPainter& p) {
        landscape(p, {1.5, 1.5, 17, 14});
        plus(p, {18.5, 14.5});
    });
}

QIcon RemovePicture() {
    return draw({23, 19}, [](QPainter& p) {
        landscape(p, {1.5, 1.5, 17, 14});
        cross(p, {14.5, 10.5, 7, 7});
    });
}

QIcon ProgramIcon() {
    // Drawn at build time (program_icon.h) in the sizes a window manager asks for, carried
    // as bare pixels: a PNG would have the image reader load its format plugins at start.
    // The desktop entry has a larger picture of its own.
    QIcon carried;
    for (int size : ProgramIconSizes) {
        const QByteArray bits =
            QResource(QStringLiteral(":/vopralis/program-icon-%1.argb").arg(size))
                .uncompressedData();
        if (bits.size() != qsizetype(size) * size * 4) continue;
        const QImage image(reinterpret_cast<const uchar*>(bits.constData()), size, size, size * 4,
                           QImage::Format_ARGB32);
        carried.addPixmap(QPixmap::fromImage(image));  // copies the pixels
    }
    // A screen of a higher ratio asks for more pixels: the carried ones when they fit, else
    // the icon drawn for them.
    return DrawnIcon(carried, [carried](QSize pixels, qreal) {
        const int side = std::min(pixels.width(), pixels.height());
        if (carried.availableSizes().contains(QSize(side, side)))
            return carried.pixmap(QSize(side, side), 1.0);
        return QPixmap::fromImage(ProgramIconImage(side));
    });
}

}  // namespace vopralis::glyphs
