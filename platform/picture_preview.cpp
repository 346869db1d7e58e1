#include "platform/picture_preview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/pictures/picture_loader.h"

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
        const PictureResult picture =
            QFileInfo(path).isFile() ? LoadPicture(path) : PictureResult{};
        if (!picture.ok()) {
            m_caption->setText(QStringLiteral("(нет)"));
            m_picture->clear();
            return;
        }
        const QImage& image = picture.image;
        m_caption->setText(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
        // A small picture is shown as it is, a large one shrunk to fit.
        const QImage shown = image.width() > kPreviewSide || image.height() > kPreviewSide
                                 ? image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation)
                                 : image;
        m_picture->setPixmap(QPixmap::fromImage(shown));
    }

private:
    QLabel* m_caption = nullptr;
    QLabel* m_picture = nullptr;
};

}  // namespace

void InstallPicturePreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* preview = new PicturePreview(&dialog);
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->showFile(path); });
}

}  // namespace vopralis
