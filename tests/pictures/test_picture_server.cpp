// The picture helper as a server: one process for picture after picture, a new one after a
// picture that killed or stalled it, and the pictures of exchange files (PNG, GIF, SVG)
// decoded there under the same limits, SVG only when it refers to nothing outside itself.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "hostile_files.h"
#include "pictures/background_picture_loader.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_run.h"
#include "pictures/stored_picture.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/pictures/") + name;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The picture helpers this process started that still run.
QList<pid_t> helpers() {
    QList<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        const bool helper = line.contains("(vopralis-pictur");
        if (helper && fields.size() > 1 && fields[0] != "Z" && fields[1].toInt() == getpid())
            found << pid;
    }
    return found;
}

// Waits for a load that is still on its way, as the window's event loop would.
PictureResult waitFor(BackgroundPictureLoader& loader, const QString& path) {
    std::optional<PictureResult> result;
    loader.loadAhead(path, 0, [&](const PictureResult& r) { result = r; });
    QTest::qWaitFor([&] { return result.has_value(); }, 20000);
    return result.value_or(PictureResult{});
}

QByteArray svg(const QByteArray& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='40' height='30'>" +
           body + "</svg>";
}

}  // namespace

class TestPictureServer : public QObject {
    Q_OBJECT

private slots:
    void init() { qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", ""); }

    // Twenty pictures, one helper: a process start no longer comes with every picture.
    void oneHelperServesPictureAfterPicture() {
        for (int i = 0; i < 20; ++i) {
            const PictureResult result =
                LoadPicture(fixture(i % 2 ? "picture.jpg" : "picture.bmp"));
            QVERIFY2(result.ok(), qPrintable(result.error));
        }
        QCOMPARE(helpers().size(), 1);
        // A failed picture answered whole keeps its helper too.
        QVERIFY(!LoadPicture(fixture("damaged.jpg")).ok());
        QVERIFY(LoadPicture(fixture("picture.wmf")).ok());
        QCOMPARE(helpers().size(), 1);
    }

    // A helper that ends between pictures (killed from outside, say) is replaced.
    void anEndedHelperIsReplaced() {
        QVERIFY(LoadPicture(fixture("picture.bmp")).ok());
        const QList<pid_t> before = helpers();
        QCOMPARE(before.size(), 1);
        QCOMPARE(kill(before.first(), SIGKILL), 0);
        QTRY_VERIFY(helpers().isEmpty());
        const PictureResult result = LoadPicture(fixture("picture.jpg"));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(helpers().size(), 1);
        QVERIFY(helpers().first() != before.first());
    }

    // A picture that kills or stalls its helper is a failed load of that picture alone, with
    // the reason said as it is; the next picture works, in a new helper.
    void aPictureThatBreaksItsHelperFailsAlone_data() {
        QTest::addColumn<int>("signal");  // sent to the busy helper; 0: the time limit ends it
        QTest::addColumn<QString>("reason");
        QTest::newRow("stalls past the time")
            << 0 << "рисунок читается слишком долго (больше 0,3 с)";
        QTest::newRow("crashes") << int(SIGSEGV) << "файл поврежден или имеет неверный формат";
        QTest::newRow("runs out of processor time")
            << int(SIGXCPU) << "рисунок читается слишком долго (больше 20 с)";
    }
    void aPictureThatBreaksItsHelperFailsAlone() {
        QFETCH(int, signal);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString endless = dir.filePath("scans.jpg");
        QVERIFY(writeFile(endless, RepeatedScanJpeg(2048, 10000)));
        // The signal comes long before the time is up.
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", signal ? "20000" : "300");
        BackgroundPictureLoader loader;
        std::optional<PictureResult> result;
        loader.loadAhead(endless, 0, [&](const PictureResult& r) { result = r; });
        QTRY_COMPARE(helpers().size() >= 1, true);
        if (signal) {
            QTest::qWait(100);  // busy decoding by now
            for (const pid_t pid : helpers()) kill(pid, signal);
        }
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        QVERIFY(!result->ok());
        QCOMPARE(result->reason, reason);
        QCOMPARE(result->error, QStringLiteral("Не удается загрузить рисунок %1: %2.")
                                    .arg(QDir::toNativeSeparators(endless), reason));
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", "");
        const PictureResult next = LoadPicture(fixture("picture.jpg"));
        QVERIFY2(next.ok(), qPrintable(next.error));
    }

    // A load dropped on its way kills its helper; the helpers left are idle ones.
    void aDroppedLoadLeavesNoBusyHelper() {
        QTemporaryDir dir;
        const QString endless = dir.filePath("scans.jpg");
        QVERIFY(writeFile(endless, RepeatedScanJpeg(2048, 10000)));
        {
            BackgroundPictureLoader loader;
            loader.loadAhead(endless, 0, [](const PictureResult&) { QFAIL("no call"); });
            QTest::qWait(50);
            loader.cancel();
        }
        QElapsedTimer clock;
        clock.start();
        BackgroundPictureLoader next;
        QVERIFY(waitFor(next, fixture("picture.bmp")).ok());
        QVERIFY2(clock.elapsed() < 2000, "the next picture waited for the dropped one");
    }

    // The kinds that only exchange files embed decode in the helper, as they look.
    void embeddedKindsDecodeInTheHelper_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QRgb>("last");  // the first pixel is red
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        QTest::newRow("png") << EncodedPicture(image, "png") << int(PictureFormat::Png)
                             << qRgb(0, 0, 255);
        // Qt writes no GIF: one red pixel, as GIF codes it.
        QTest::newRow("gif") << QByteArray::fromBase64(
                                    "R0lGODlhAQABAIABAP8AAP///ywAAAAAAQABAAACAkQBADs=")
                             << int(PictureFormat::Gif) << qRgb(255, 0, 0);
        QTest::newRow("svg") << svg("<rect width='40' height='30' fill='#0000ff'/>"
                                    "<rect width='1' height='1' fill='#ff0000'/>")
                             << int(PictureFormat::Svg) << qRgb(0, 0, 255);
    }
    void embeddedKindsDecodeInTheHelper() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QRgb, last);
        const PictureResult result = LoadPictureData(bytes, PictureFormat(format), "x", 0);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QImage image = result.image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), last);
    }

    // Text in an SVG needs fonts, which the helper has: the program itself draws nothing.
    void svgWithTextIsDrawn() {
        const PictureResult result =
            LoadPictureData(svg("<rect width='40' height='30' fill='white'/><text x='2' y='20' "
                                "font-size='16'>Ab</text>"),
                            PictureFormat::Svg, "x", 0);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.image.size(), QSize(40, 30));
    }

    // No SVG draws anything from outside itself: a reference to a file, a FIFO or another
    // document, an entity or a style sheet refuses the whole picture at once.
    void svgReferringOutsideIsRefused_data() {
        QTest::addColumn<QByteArray>("body");  // FIFO and PRIVATE stand for the files made
        QTest::newRow("image of a private file") << QByteArray(
            "<image width='40' height='30' "
            "xlink:href='PRIVATE'/>");
        QTest::newRow("image of a file URL")
            << QByteArray("<image width='40' height='30' href='file://PRIVATE'/>");
        QTest::newRow("image of a FIFO")
            << QByteArray("<image width='40' height='30' xlink:href='FIFO'/>");
        QTest::newRow("image of data")
            << QByteArray("<image width='4' height='3' href='data:image/png;base64,iVBORw0K'/>");
        QTest::newRow("use of another document")
            << QByteArray("<use xlink:href='other.svg#shape'/>");
        QTest::newRow("fill from another document")
            << QByteArray("<rect width='9' height='9' fill='url(other.svg#paint)'/>");
        QTest::newRow("style of another document")
            << QByteArray("<style>@import url(PRIVATE);</style><rect width='9' height='9'/>");
        QTest::newRow("style with a picture")
            << QByteArray("<rect width='9' height='9' style='fill: url( \"FIFO\")'/>");
        QTest::newRow("foreign object")
            << QByteArray("<foreignObject width='9' height='9'><p>x</p></foreignObject>");
    }
    void svgReferringOutsideIsRefused() {
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.png");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString secret = dir.filePath("private.png");
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(secret));
        body.replace("PRIVATE", QFile::encodeName(secret)).replace("FIFO", QFile::encodeName(fifo));
        QElapsedTimer clock;
        clock.start();
        const PictureResult result = LoadPictureData(svg(body), PictureFormat::Svg, "x.svg", 0);
        QVERIFY(!result.ok());
        QCOMPARE(result.reason, PictureDamagedReason());
        QVERIFY2(clock.elapsed() < 3000, "waited on the FIFO");
    }

    void svgWithEntitiesIsRefused() {
        const QByteArray withEntity =
            "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" +
            svg("<text x='1' y='9'>&e;</text>");
        QVERIFY(!LoadPictureData(withEntity, PictureFormat::Svg, "x", 0).ok());
        const QByteArray internal =
            "<!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaaaaaaaa'>]>" + svg("<text>&a;&a;</text>");
        QVERIFY(!LoadPictureData(internal, PictureFormat::Svg, "x", 0).ok());
    }

    // A heavy drawing is ended by the helper's time, as any slow picture.
    void heavySvgIsBoundedByTheTime() {
        QByteArray shapes;
        for (int i = 0; i < 20000; ++i)
            shapes += "<circle cx='" + QByteArray::number(i % 5600) +
                      "' cy='2800' r='2800' fill='#" + QByteArray::number(0x100000 + i, 16) +
                      "' fill-opacity='0.5'/>";
        const QByteArray heavy =
            "<svg xmlns='http://www.w3.org/2000/svg' width='5600' height='5600'>" + shapes +
            "</svg>";
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", "300");
        QElapsedTimer clock;
        clock.start();
        const PictureResult result = LoadPictureData(heavy, PictureFormat::Svg, "heavy.svg", 0);
        QVERIFY(!result.ok());
        QCOMPARE(result.reason, PictureTookTooLong(300));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestPictureServer)
#include "test_picture_server.moc"
