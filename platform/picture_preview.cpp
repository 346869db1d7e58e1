/*
 * Adds a caption and a square thumbnail to a Qt file dialog in an extra grid column and refreshes
 * them whenever the dialog's current file changes. Each change first resets the pane to its empty
 * state, then asks the background loader for a shrunken picture, whose callback fills both labels.
 * A failed load leaves the empty state showing.
 */
#include "platform/picture_preview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QtMath>

#include "pictures/background_picture_loader.h"

namespace vopralis {

namespace {

constexpr int kPreviewSide = 160;

class PicturePreview : public QFrame {
public:
    explicit PicturePreview(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("PicturePreview"));
        setFrameShape(QFrame::StyledPanel);
        m_caption = new QLabel(this);
        m_caption->setObjectName(QStringLiteral("PicturePreviewCaption"));
        m_caption->setAlignment(Qt::AlignCenter);
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("PicturePreviewImage"));
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->setFixedSize(kPreviewSide, kPreviewSide);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_caption);
        layout->addWidget(m_picture);
        layout->addStretch();
        showFile({});
    }

    void showFile(const QString& path) {
        m_caption->setText(QStringLiteral("(нет)"));
        m_picture->clear();
        if (!QFileInfo(path).isFile()) {
            // A folder or an empty path has nothing to load, but a request for the file before it
            // may still be open.
            m_loader.cancel();
            return;
        }
        // The helper shrinks the picture; the caption gives its own size. A screen of a
        // higher device pixel ratio gets as many more of the picture's pixels as it shows.
        const qreal ratio = devicePixelRatio();
        // At a ratio of 1.5 this asks for 240 pixels a side; a fractional product is rounded up.
        m_loader.load(path, qCeil(kPreviewSide * ratio), [this](const PictureResult& picture) {
            if (!picture.ok()) return;
            m_caption->setText(QStringLiteral("%1 x %2")
                                   .arg(picture.fullSize.width())
                                   .arg(picture.fullSize.height()));
            m_picture->setPixmap(shownAtItsSize(picture.image));
        });
    }

    // At the size that a screen of ratio 1 shows it, the preview's at most.
    static QPixmap shownAtItsSize(const QImage& image) {
        QPixmap pixmap = QPixmap::fromImage(image);
        QSize size = image.size();
        if (size.width() > kPreviewSide || size.height() > kPreviewSide)
            size.scale(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio);
        // The pixels are kept and only the ratio changes: 320 x 200 fits the box as 160 x 100, so
        // the ratio becomes 320 / 160 = 2. A picture already within the box keeps ratio 1.
        if (size != image.size()) pixmap.setDevicePixelRatio(qreal(image.width()) / size.width());
        return pixmap;
    }

private:
    QLabel* m_caption = nullptr;
    QLabel* m_picture = nullptr;
    // As a member it is destroyed before the QWidget base deletes the labels that its callback
    // writes to.
    BackgroundPictureLoader m_loader;
};

}  // namespace

void InstallPicturePreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* preview = new PicturePreview(&dialog);
    // Columns count from 0, so columnCount() is the first free one; spanning the present rows
    // leaves the dialog's own widgets in their cells.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->showFile(path); });
}

}  // namespace vopralis
