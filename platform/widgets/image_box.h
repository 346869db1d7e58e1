#pragma once

#include <QImage>
#include <QWidget>

namespace vopralis {

// A picture box that stretches its picture to fill the box; the aspect ratio is not kept.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setPicture(const QImage& image);
    const QImage& picture() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

}  // namespace vopralis
