/*
 * setPicture stores the image and schedules a repaint; paintEvent scales it smoothly to the
 * widget's current rectangle, drawing nothing for a null image.
 */
#include "platform/widgets/image_box.h"

#include <QPainter>

namespace vopralis {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setPicture(const QImage& image) {
    m_image = image;
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

}  // namespace vopralis
