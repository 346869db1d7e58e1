/*
 * Rasterizes SVG bytes through Qt SVG for the decoder's drawings, giving a null image when the
 * document, its size or the allocation fails.
 */
#include "pictures/metafile_loader.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vopralis {

QImage RenderSvgPicture(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty()) return {};
    // Only shrinks: 10000 by 2 gets scale 0.2048, so 2048 by 0.41, and the height that rounds to 0
    // is raised to 1.
    const double scale =
        std::min(1.0, kMaxMetafileSide / std::max(natural.width(), natural.height()));
    const QSize size(std::max(1, qRound(natural.width() * scale)),
                     std::max(1, qRound(natural.height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image;
}

}  // namespace vopralis
