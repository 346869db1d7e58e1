// Pictures of exchange files written for the test: of a reasonable size, never one the
// editor cannot show, never more than an import may write, never over a file.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "pictures/picture_files.h"
#include "pictures/picture_loader.h"
#include "pictures/stored_picture.h"

using namespace vopralis;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A sound PNG whose header says width x height, with almost no pixels behind it.
QByteArray pngClaiming(int width, int height) {
    QByteArray png = EncodedPicture(QImage(QSize(1, 1), QImage::Format_RGB32), "png");
    // The header chunk follows the 8-byte signature: length, "IHDR", 13 bytes, CRC.
    qToBigEndian<quint32>(quint32(width), png.data() + 16);
    qToBigEndian<quint32>(quint32(height), png.data() + 20);
    qToBigEndian<quint32>(crc32(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

QImage flatColours(QSize size, const QList<QRgb>& colours) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colours[(x / 8 + y / 8 * 16) % colours.size()]);
    return image;
}

QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 100 + int(random.bounded(16))));
    return image;
}

}  // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT

private slots:
    // A picture of few colours keeps them in the fewest bits, pixel for pixel; a large one
    // of many colours (a photograph) becomes a JPEG; a small PNG never a BMP 100 times its
    // size.
    void storedAsItsColoursAllow_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("mostBytes");
        QTest::newRow("two colours, one bit")
            << flatColours({200, 100}, {qRgb(0, 0, 0), qRgb(255, 255, 255)}) << "bmp" << 3000;
        QTest::newRow("one colour") << flatColours({64, 64}, {qRgb(10, 200, 30)}) << "bmp" << 800;
        QTest::newRow("small flat PNG, four bits")
            << flatColours({96, 96}, {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)}) << "bmp"
            << 5000;
        QList<QRgb> greys;
        for (int g = 0; g < 256; ++g) greys << qRgb(g, g, 255 - g);
        QTest::newRow("256 colours, eight bits")
            << flatColours({128, 128}, greys) << "bmp" << 18000;
        QTest::newRow("small of many colours") << noise({60, 50}) << "bmp" << 9100;
        QTest::newRow("photograph") << noise({1000, 800}) << "jpg" << 1000 * 800 * 3 / 4;
    }
    void storedAsItsColoursAllow() {
        QFETCH(QImage, image);
        QFETCH(QString, extension);
        QFETCH(int, mostBytes);
        QTemporaryDir dir;
        PictureFiles files;
        const QByteArray png = EncodedPicture(image, "png");
        QString error;
        const std::optional<QString> name = files.store(png, "p.png", dir.path(), &error);
        QVERIFY2(name, qPrintable(error));
        QCOMPARE(*name, "p." + extension);
        const QByteArray stored = readAll(dir.filePath(*name));
        QVERIFY2(stored.size() <= mostBytes, qPrintable(QString::number(stored.size())));
        QVERIFY(stored.size() < 100 * png.size());
        // What the editor shows.
        const PictureResult shown = LoadPicture(dir.filePath(*name));
        QVERIFY2(shown.ok(), qPrintable(shown.error));
        QCOMPARE(shown.image.size(), image.size());
        if (extension == u"bmp") QCOMPARE(shown.image.convertToFormat(QImage::Format_RGB32), image);
    }

    // More than the pixel limit is "too large", said before anything is decoded or written;
    // what lies within it is stored and shown.
    void aPictureOverTheLimitIsTooLarge() {
        QTemporaryDir dir;
        PictureFiles files;
        QString error;
        QVERIFY(!files.store(pngClaiming(8000, 5001), "big.png", dir.path(), &error));
        QCOMPARE(error, QStringLiteral("рисунок слишком велик"));
        QVERIFY(!files.store(pngClaiming(70000, 70000), "bomb.png", dir.path(), &error));
        QCOMPARE(error, QStringLiteral("рисунок слишком велик"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // 40 megapixels, the limit itself: stored and shown, not called damaged.
    void fortyMegapixelsAreStored() {
        QImage image(8000, 5000, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image.fill(0);
        const QByteArray png = EncodedPicture(image, "png");
        QTemporaryDir dir;
        PictureFiles files;
        QString error;
        const std::optional<QString> name = files.store(png, "big.png", dir.path(), &error);
        QVERIFY2(name, qPrintable(error));
        QVERIFY(QFileInfo(dir.filePath(*name)).size() < 6 * 1000 * 1000);
        const PictureResult shown = LoadPicture(dir.filePath(*name), 2048);
        QVERIFY2(shown.ok(), qPrintable(shown.error));
        QCOMPARE(shown.fullSize, QSize(8000, 5000));
    }

    // An import writes at most its cap, and says the figure; the pictures before stay.
    void anImportWritesNoMoreThanItsCap() {
        QTemporaryDir dir;
        PictureFiles files(20 * 1024);
        const QByteArray png = EncodedPicture(noise({60, 50}), "png");  // a 9 KB BMP
        QString error;
        QVERIFY(files.store(png, "a.png", dir.path(), &error));
        QVERIFY(files.store(png, "b.png", dir.path(), &error));
        QVERIFY(!files.store(png, "c.png", dir.path(), &error));
        QCOMPARE(error, QStringLiteral("рисунки одного импорта занимают не больше 20 КБ, а с этим "
                                       "рисунком заняли бы 27 КБ"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.bmp", "b.bmp"}));
        QVERIFY(kMostImportedPictureBytes >= 100LL * 5 * 1024 * 1024);
    }

    // The folder is listed once an import; a file that appears after that keeps its bytes.
    void aFileThatAppearsMeanwhileIsKept() {
        QTemporaryDir dir;
        PictureFiles files;
        const QByteArray png = EncodedPicture(flatColours({4, 4}, {qRgb(1, 2, 3)}), "png");
        QCOMPARE(files.store(png, "cat.png", dir.path(), nullptr).value_or(""), "cat.bmp");
        QFile planted(dir.filePath("cat_2.bmp"));
        QVERIFY(planted.open(QIODevice::WriteOnly) && planted.write("mine") == 4);
        planted.close();
        QCOMPARE(files.store(png, "cat.png", dir.path(), nullptr).value_or(""), "cat_3.bmp");
        QCOMPARE(readAll(dir.filePath("cat_2.bmp")), QByteArray("mine"));
    }

    // Bytes of no kind the program reads are refused as such, and nothing is written.
    void unknownBytesAreRefused() {
        QTemporaryDir dir;
        PictureFiles files;
        QString error;
        QVERIFY(!files.store("II*\0 a TIFF or anything", "x.tif", dir.path(), &error));
        QCOMPARE(error, QStringLiteral("данные рисунка повреждены или имеют неизвестный формат"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestPictureFiles)
#include "test_picture_files.moc"
