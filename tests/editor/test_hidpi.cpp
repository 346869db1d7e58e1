// The window on screens of device pixel ratio 1, 1.25 and 2 (one run each): what the program
// draws itself (the tool-bar glyphs, its icon, the radio marks) is drawn for the screen's own
// pixels, not scaled up from 1x pixels, and a question's picture, in the picture box and in
// the picture dialog's preview, keeps every pixel the screen can show. That the window lays
// out by logical pixels is test_layout's, run at these ratios too.

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTest>
#include <cmath>

#include "editor_fixture.h"
#include "icon/program_icon.h"
#include "platform/picture_preview.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

qreal screenRatio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The pixels of a drawing's edges: partly covered, neither empty nor fully painted.
int edgePixels(const QImage& drawing) {
    const QImage image = argb(drawing);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha > 0 && alpha < 255) ++count;
        }
    return count;
}

// Drawn for a ratio, a drawing's edges stay one device pixel wide. Scaled up from its 1x
// pixels they widen: smoothed, over several device pixels, so that there are more edge pixels
// than the drawing for the ratio has; copied up by a whole ratio, each 1x edge pixel becomes
// a square of them, so that they grow with the ratio squared where the outline grows with
// the ratio; copied up by a fraction, some rows and columns are doubled.
void checkDrawnForTheRatio(const QImage& atRatio, const QImage& at1x, qreal ratio) {
    if (ratio == 1.0) return;
    const QImage smoothed =
        argb(at1x).scaled(atRatio.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage copied =
        argb(at1x).scaled(atRatio.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage drawn = argb(atRatio);
    drawn.setDevicePixelRatio(1.0);
    QVERIFY2(drawn != copied, "the 1x pixels copied up");
    const int edges = edgePixels(drawn);
    QVERIFY2(edges < edgePixels(smoothed),
             qPrintable(QStringLiteral("%1 edge pixels, the 1x pixels smoothed up %2")
                            .arg(edges)
                            .arg(edgePixels(smoothed))));
    if (ratio != std::floor(ratio)) return;
    const double growth = double(edges) / edgePixels(at1x);
    const double bound = (ratio + ratio * ratio) / 2;
    QVERIFY2(
        growth < bound,
        qPrintable(QStringLiteral("edge pixels grew %1 times (bound %2)").arg(growth).arg(bound)));
}

// Whether every fully painted pixel of `drawing` appears unchanged in `area` of `shot`, at one
// place: then it was put on screen pixel for pixel, not resampled.
bool showsUnresampled(const QImage& shot, QRect area, const QImage& drawing) {
    const QImage screen = argb(shot);
    const QImage pixels = argb(drawing);
    area &= screen.rect();
    for (int top = area.top(); top + pixels.height() <= area.bottom() + 1; ++top)
        for (int left = area.left(); left + pixels.width() <= area.right() + 1; ++left) {
            bool same = true;
            for (int y = 0; same && y < pixels.height(); ++y)
                for (int x = 0; same && x < pixels.width(); ++x) {
                    const QRgb p = pixels.pixel(x, y);
                    same = qAlpha(p) < 255 || screen.pixel(left + x, top + y) == p;
                }
            if (same) return true;
        }
    return false;
}

// A widget drawn as grab() draws it, but onto nothing: without its background.
QImage render(QWidget* widget, qreal ratio) {
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

QRect devicePixels(QRect logical, qreal ratio) {
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

// Fine detail in every pixel, so that any resampling shows.
QImage noisePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(size.width() * 1000 + size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, 0xFF000000 | random.generate());
    return image;
}

// A question's picture for the screenshots: thin lines, a circle and text.
QImage testCard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int x = 0; x < size.width(); x += 8) p.drawLine(x, 0, x, size.height() / 4);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.drawEllipse(
        QRectF(size.width() * 0.1, size.height() * 0.3, size.width() * 0.4, size.height() * 0.6));
    p.setPen(Qt::darkRed);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    p.drawText(QRect(size.width() / 2, size.height() / 3, size.width() / 2, size.height() / 2),
               Qt::AlignCenter, QStringLiteral("Рис. 1"));
    return image;
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private:
    EditorFixture m_fx;

    QString screenshotName() const {
        return QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/hidpi-window-%1x.png").arg(screenRatio());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_fx.start());
        QVERIFY(testCard({480, 360}).save(m_fx.picturePath(QStringLiteral("card.bmp")), "BMP"));
        m_fx.preload({makeQuestion(QStringLiteral("с рисунком"), 2, "card.bmp")});
        QTRY_VERIFY(m_fx.page().Image1->isVisible());
        QCOMPARE(m_fx.page().RadioGroup1->itemIndex(), 1);
        QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
        QVERIFY(m_fx.form().grab().save(screenshotName()));
    }

    void screenHasTheRunsRatio() {
        // The run's screen: 1024 x 768 logical pixels; the window is drawn at its ratio.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size(), QSize(1024, 768));
        QCOMPARE(m_fx.form().devicePixelRatio(), screenRatio());
        QCOMPARE(m_fx.form().grab().size(), m_fx.form().size() * screenRatio());
    }

    void glyphsAreDrawnForTheRatio_data() {
        QTest::addColumn<QString>("button");
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton7",
                                 "SpeedButton5", "SpeedButton6", "SpeedButton4"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void glyphsAreDrawnForTheRatio() {
        QFETCH(QString, button);
        const qreal ratio = screenRatio();
        ToolBar* toolBar = m_fx.page().ToolBar1;
        auto* b = toolBar->findChild<SpeedButton*>(button);
        QVERIFY(b);
        // The glyph as the style asks for it: in the button's frame, at most its own size.
        QStyleOptionToolButton option;
        option.initFrom(b);
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b);
        const QSize asked = (b->size() - 2 * QSize(frame, frame)).boundedTo(b->iconSize());
        const QIcon::Mode mode = b->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap glyph = b->icon().pixmap(asked, ratio, mode);
        const QPixmap glyph1x = b->icon().pixmap(asked, 1.0, mode);
        QCOMPARE(glyph.devicePixelRatio(), ratio);
        // As many more pixels as the ratio gives, give or take the rounding.
        const QSizeF pixels = QSizeF(glyph1x.size()) * ratio;
        QVERIFY2(qAbs(glyph.width() - pixels.width()) <= 1 &&
                     qAbs(glyph.height() - pixels.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2 pixels").arg(glyph.width()).arg(glyph.height())));
        checkDrawnForTheRatio(glyph.toImage(), glyph1x.toImage(), ratio);
        const QPixmap shot = toolBar->grab();
        QCOMPARE(shot.devicePixelRatio(), ratio);
        const QRect area = devicePixels(QRect(b->mapTo(toolBar, QPoint()), b->size()), ratio);
        QVERIFY2(showsUnresampled(shot.toImage(), area, glyph.toImage()),
                 "the tool bar does not show the glyph's pixels as drawn");
    }

    void programIconIsDrawnForTheRatio_data() {
        QTest::addColumn<int>("size");
        for (int size : glyphs::ProgramIconSizes) QTest::addRow("%d", size) << size;
    }

    void programIconIsDrawnForTheRatio() {
        QFETCH(int, size);
        const qreal ratio = screenRatio();
        const QPixmap icon = m_fx.form().windowIcon().pixmap(QSize(size, size), ratio);
        QCOMPARE(icon.devicePixelRatio(), ratio);
        const QImage drawn = glyphs::ProgramIconImage(qRound(size * ratio));
        QImage shown = argb(icon.toImage());
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown, argb(drawn));
    }

    void radioMarksAreDrawnForTheRatio_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("checked") << 1;
        QTest::newRow("unchecked") << 3;
    }

    void radioMarksAreDrawnForTheRatio() {
        QFETCH(int, item);
        const qreal ratio = screenRatio();
        RadioGroup* group = m_fx.page().RadioGroup1;
        QRadioButton* button = group->button(item);
        QStyleOptionButton option;
        option.initFrom(button);
        option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
        option.rect =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QRect mark(button->mapTo(group, option.rect.topLeft()), option.rect.size());
        const QRect pixels = devicePixels(mark, ratio);

        // The group on screen shows the mark as the style draws it straight onto pixels of
        // the ratio, over the group's background.
        QImage direct(group->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(ratio);
        direct.fill(group->palette().color(group->backgroundRole()));
        {
            QPainter painter(&direct);
            painter.translate(button->mapTo(group, QPoint()));
            button->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter,
                                           button);
        }
        QCOMPARE(argb(group->grab().toImage()).copy(pixels), argb(direct).copy(pixels));
        // Its outline, on nothing, against its 1x drawing.
        checkDrawnForTheRatio(render(group, ratio).copy(pixels), render(group, 1.0).copy(mark),
                              ratio);
    }

    // The picture box draws from the picture's own pixels onto the screen's: a picture with as
    // many pixels as the box has device pixels is shown pixel for pixel.
    void pictureBoxShowsEveryPixel_data() {
        QTest::addColumn<QSize>("box");
        const qreal ratio = screenRatio();
        for (const QSize box : {QSize(200, 150), QSize(160, 120), QSize(383, 249)}) {
            const QSizeF pixels = QSizeF(box) * ratio;
            if (pixels != pixels.toSize()) continue;  // the box ends inside a device pixel
            QTest::addRow("%dx%d in %dx%d", pixels.toSize().width(), pixels.toSize().height(),
                          box.width(), box.height())
                << box;
        }
    }

    void pictureBoxShowsEveryPixel() {
        QFETCH(QSize, box);
        const QImage picture = noisePicture(box * screenRatio());
        ImageBox imageBox;
        imageBox.resize(box);
        imageBox.setPicture(picture);
        QImage shown = argb(imageBox.grab().toImage());
        QCOMPARE(shown.size(), picture.size());
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown, argb(picture));
    }

    // The picture dialog's preview shows a picture at the size a screen of ratio 1 shows it,
    // with as many of the picture's pixels as the screen has there.
    void previewShowsThePicturesPixels_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");  // logical pixels
        QTest::newRow("shrunk") << QSize(640, 480) << QSize(160, 120);
        QTest::newRow("smaller than the preview") << QSize(40, 30) << QSize(40, 30);
    }

    void previewShowsThePicturesPixels() {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        const QString path = m_fx.picturePath(QStringLiteral("preview.bmp"));
        QVERIFY(testCard(picture).save(path, "BMP"));
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        InstallPicturePreview(dialog);
        auto* image = dialog.findChild<QLabel*>(QStringLiteral("PicturePreviewImage"));
        QVERIFY(image);
        emit dialog.currentChanged(path);
        QTRY_VERIFY(!image->pixmap().isNull());
        const QPixmap pixmap = image->pixmap();
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), shown);
        QCOMPARE(pixmap.size(), (shown * screenRatio()).boundedTo(picture));
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
