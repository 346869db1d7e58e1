/*
 * LoadMetafile decodes in a child process and rebuilds the picture from the bytes the child wrote,
 * while RenderSvgPicture draws an SVG in whichever process calls it. Both report failure as a null
 * image.
 */
#include "platform/pictures/metafile_loader.h"

#include <QPainter>
#include <QSvgRenderer>

#include "platform/pictures/picture_decoder.h"
#include "platform/pictures/picture_message.h"

namespace vopralis {

QImage RenderSvgPicture(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty()) return {};
    const double scale =
        std::min(1.0, kMaxMetafileSide / std::max(natural.width(), natural.height()));
    // The scale only shrinks. With a limit of 2048, an 8192 x 1 drawing gets 0.25 and its height
    // would round to 0; the lower bound of 1 keeps the image from being null.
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

QImage LoadMetafile(MetafileKind kind, const QByteArray& data, const ChildLimits& limits) {
    const PictureFormat format =
        kind == MetafileKind::Wmf ? PictureFormat::Wmf : PictureFormat::Emf;
    const ChildResult drawn = RunInChild(
        [&](QByteArray& output) {
            output = EncodePictureMessage(DecodePicture(format, data, 0));
            return true;
        },
        limits);
    if (drawn.status != ChildStatus::Finished) return {};
    // Output is read only from a child that finished, and the pixel cap is the area of the largest
    // square a metafile may fill.
    const std::optional<PictureMessage> message =
        DecodePictureMessage(drawn.output, qint64(kMaxMetafileSide) * kMaxMetafileSide);
    return message ? message->image : QImage();
}

}  // namespace vopralis
