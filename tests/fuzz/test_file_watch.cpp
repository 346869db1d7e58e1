// The picture targets' file watch: a drawing that reads a file outside the system's folders is
// caught and refused, and one drawn from its own bytes, text and all, passes.

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "fuzz/file_watch.h"
#include "pictures/metafile_loader.h"

using namespace vopralis;

class TestFileWatch : public QObject {
    Q_OBJECT

private slots:
    void refusesThePictureAnSvgNames() {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("private.png"));
        QImage pixel(4, 4, QImage::Format_RGB32);
        pixel.fill(Qt::red);
        QVERIFY(pixel.save(png));
        // Qt SVG reads an image's xlink:href, not href.
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" "
            "height=\"4\"><image xlink:href=\"" +
            QFile::encodeName(png) + "\" width=\"4\" height=\"4\"/></svg>";
        QImage drawn;
        {
            FileWatch watch;
            drawn = RenderSvgPicture(svg);
            QCOMPARE(FileWatch::refusedPath(), QFile::encodeName(png));
        }
        QVERIFY(drawn.isNull() || drawn.pixelColor(1, 1) != QColor(Qt::red));
    }

    void letsTextBeDrawn() {
        FileWatch watch;
        const QImage drawn = RenderSvgPicture(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"20\"><text x=\"2\" "
            "y=\"15\" font-size=\"12\">Ответ 42</text></svg>");
        QVERIFY(!drawn.isNull());
        QCOMPARE(FileWatch::refusedPath(), QByteArray());
    }

    void checksItself() { QVERIFY(FileWatchWorks()); }
};

QTEST_MAIN(TestFileWatch)
#include "test_file_watch.moc"
