/*
 * Checks the picture loader, the filter text of the open dialog and the dialog's preview against
 * real files. Tests with a _data partner run once per table row: they take a fixture or build a
 * file in a temporary folder, hand its path to LoadPicture or to the preview, and compare sizes,
 * sample pixels and the exact Russian error text. The later tests add files that are oversized,
 * endless or slow to decode, where the manner of failing matters as much as the failure. Tests
 * share no files, since those that write make their own folder.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "hostile_files.h"
#include "loop_watch.h"
#include "pictures/metafile_loader.h"
#include "pictures/picture_loader.h"
#include "platform/file_dialog.h"
#include "platform/picture_preview.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// VOPRALIS_TEST_DATA has to be a string literal, because it is joined to the next literal at
// compile time.
QString fixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/pictures/") + name;
}

// A fixture under another name in a fresh folder, or the fixture itself when name is empty.
QString placed(QTemporaryDir& dir, const QString& source, const QString& name) {
    if (name.isEmpty()) return fixture(source);
    const QString path = dir.filePath(name);
    // QFile::copy does not overwrite, so a name can be placed only once in a folder. Callers take
    // a fresh folder for each row or a different extension for each copy.
    QFile::copy(fixture(source), path);
    return path;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The count catches a short write. The file object is destroyed on return, which flushes and
    // closes it, so the loader sees all the bytes. Empty input counts as success and leaves an
    // empty file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture file whose header gives another size: enough for a reader that looks at the
// header before it decodes anything.
QByteArray withHeaderSize(const QString& source, QSize size) {
    QFile file(fixture(source));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    if (source.endsWith(u".bmp")) {
        // In a bitmap file the 14-byte file header and the 4-byte length of the next header come
        // first, so the width starts at byte 18 and the height at 22. Both are 32-bit
        // little-endian: 7000 is 0x1B58 and is stored as 58 1B 00 00.
        qToLittleEndian<qint32>(size.width(), bytes.data() + 18);
        qToLittleEndian<qint32>(size.height(), bytes.data() + 22);
        return bytes;
    }
    // JPEG: the start-of-frame segment holds height and width.
    for (qsizetype at = 2; at + 9 < bytes.size();) {
        const uchar marker = uchar(bytes[at + 1]);
        // C0 starts a baseline frame and C2 a progressive one. After the marker come two bytes of
        // length and one of sample precision, which puts the height at offset 5 and the width at
        // 7, both big-endian.
        if (marker == 0xC0 || marker == 0xC2) {
            qToBigEndian<quint16>(size.height(), bytes.data() + at + 5);
            qToBigEndian<quint16>(size.width(), bytes.data() + at + 7);
            return bytes;
        }
        // A segment's length counts its own two bytes but not the two of the marker. A segment at
        // 2 with length 16 is therefore followed by one at 2 + 2 + 16 = 20.
        at += 2 + qFromBigEndian<quint16>(bytes.constData() + at + 2);
    }
    // No frame header was found. The caller then writes an empty file, and the row fails because
    // the loader's error is not the one about size.
    return {};
}

// Compares channel by channel, alpha included. Tolerance 0 asks for the exact colour; with 6, a
// green of 128 may come out as anything from 122 to 134, which leaves room for JPEG's lossy
// coding.
bool near(QRgb actual, QRgb expected, int tolerance) {
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance &&
           qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(actual) - qBlue(expected)) <= tolerance &&
           qAbs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

const QRgb kTransparent = qRgba(0, 0, 0, 0);

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name without the ending.
class TestPictureLoader : public QObject {
    Q_OBJECT

private slots:
    void loadsEachFormat_data();
    void loadsEachFormat();
    void failsCleanly_data();
    void failsCleanly();
    void metafileIsCappedAtMaxSide();
    void filterListsEveryLoadableFormat();
    void previewShowsPictureUnderCursor_data();
    void previewShowsPictureUnderCursor();
    void oneLimitOnPictureSize_data();
    void oneLimitOnPictureSize();
    void onlyRegularFilesAreRead();
    void previewNeverWaitsForAPicture();
};

// QFETCH finds a column by name and type, so a column renamed or retyped here must change in
// loadsEachFormat too. Each row has to supply a value for every column, in this order.
void TestPictureLoader::loadsEachFormat_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copyAs");  // empty: the fixture itself
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QRgb>("firstColour");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QRgb>("secondColour");
    QTest::addColumn<int>("tolerance");

    const QRgb red = qRgb(220, 20, 60), blue = qRgb(0, 0, 255), green = qRgb(0, 160, 0);
    const QRgb sky = qRgb(0, 128, 255), yellow = qRgb(255, 255, 0);
    // Bitmaps are stored bottom row first: the blue row must come out on top.
    QTest::newRow("bmp") << "picture.bmp"
                         << "" << QSize(4, 3) << QPoint(1, 0) << blue << QPoint(1, 2) << red << 0;
    QTest::newRow("ico") << "picture.ico"
                         << "" << QSize(8, 8) << QPoint(1, 1) << green << QPoint(6, 6) << yellow
                         << 0;
    // The two points are opposite corners of the 10 x 6 picture, so a picture cut short at the end
    // would show at (9, 5).
    QTest::newRow("jpg") << "picture.jpg"
                         << "" << QSize(10, 6) << QPoint(0, 0) << sky << QPoint(9, 5) << sky << 6;
    // The right half is filled; the fill must be there in its exact colour, and the left
    // half, where nothing is drawn, stays transparent.
    QTest::newRow("wmf") << "picture.wmf"
                         << "" << QSize(96, 48) << QPoint(72, 24) << green << QPoint(24, 24)
                         << kTransparent << 0;
    QTest::newRow("emf") << "picture.emf"
                         << "" << QSize(96, 48) << QPoint(72, 24) << blue << QPoint(24, 24)
                         << kTransparent << 0;
    QTest::newRow("wmf with markup and Cyrillic text")
        << "text.wmf"
        << "" << QSize(96, 48) << QPoint(90, 10) << green << QPoint(24, 5) << kTransparent << 0;
    // This row and the ones below repeat earlier pictures under names in other letter case. They
    // expect the same result, so the extension must be matched without regard to case.
    QTest::newRow("upper-case BMP")
        << "picture.bmp"
        << "PICTURE.BMP" << QSize(4, 3) << QPoint(1, 0) << blue << QPoint(1, 2) << red << 0;
    QTest::newRow("jpeg extension, mixed case")
        << "picture.jpg"
        << "photo.JpEg" << QSize(10, 6) << QPoint(5, 3) << sky << QPoint(1, 1) << sky << 6;
    QTest::newRow("upper-case WMF") << "picture.wmf"
                                    << "PICTURE.WMF" << QSize(96, 48) << QPoint(72, 24) << green
                                    << QPoint(24, 24) << kTransparent << 0;
    QTest::newRow("upper-case EMF") << "picture.emf"
                                    << "Picture.EMF" << QSize(96, 48) << QPoint(72, 24) << blue
                                    << QPoint(24, 24) << kTransparent << 0;
}

void TestPictureLoader::loadsEachFormat() {
    QFETCH(QString, source);
    QFETCH(QString, copyAs);
    QFETCH(QSize, size);
    QFETCH(QPoint, first);
    QFETCH(QRgb, firstColour);
    QFETCH(QPoint, second);
    QFETCH(QRgb, secondColour);
    QFETCH(int, tolerance);
    QTemporaryDir dir;
    const PictureResult result = LoadPicture(placed(dir, source, copyAs));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.image.size(), size);
    // The loader may return another pixel format. Converting to one with straight alpha lets the
    // same expected colours serve every row.
    const QImage image = result.image.convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(near(image.pixel(first), firstColour, tolerance),
             qPrintable(QString::number(image.pixel(first), 16)));
    QVERIFY2(near(image.pixel(second), secondColour, tolerance),
             qPrintable(QString::number(image.pixel(second), 16)));
}

// The reason column holds only the part of the message that differs. failsCleanly puts it into the
// full sentence together with the path.
void TestPictureLoader::failsCleanly_data() {
    QTest::addColumn<QString>("source");  // a fixture, "empty", "folder", or "" for no file
    QTest::addColumn<QString>("copyAs");
    QTest::addColumn<QString>("reason");

    const QString damaged = QStringLiteral("файл поврежден или имеет неверный формат");
    QTest::newRow("damaged bmp") << "damaged.bmp"
                                 << "" << damaged;
    QTest::newRow("damaged ico") << "damaged.ico"
                                 << "" << damaged;
    QTest::newRow("damaged jpg") << "damaged.jpg"
                                 << "" << damaged;
    QTest::newRow("damaged wmf") << "damaged.wmf"
                                 << "" << damaged;
    QTest::newRow("damaged emf") << "damaged.emf"
                                 << "" << damaged;
    QTest::newRow("emf description past its header") << "description-overrun.emf"
                                                     << "" << damaged;
    // The extension decides the format, whatever the content.
    QTest::newRow("bitmap named .wmf") << "picture.bmp"
                                       << "bitmap.wmf" << damaged;
    QTest::newRow("metafile named .emf") << "picture.wmf"
                                         << "metafile.emf" << damaged;
    QTest::newRow("empty wmf") << "empty"
                               << "empty.wmf" << damaged;
    QTest::newRow("empty jpg") << "empty"
                               << "empty.jpg" << damaged;
    const QString unknown = QStringLiteral("неизвестное расширение файла");
    // The content is a valid bitmap, so only the extension can cause the refusal. The reason must
    // name the extension and not call the file damaged.
    QTest::newRow("readable format, unknown extension") << "picture.bmp"
                                                        << "picture.png" << unknown;
    QTest::newRow("no extension") << "picture.bmp"
                                  << "picture" << unknown;
    const QString missing = QStringLiteral("файл не найден");
    QTest::newRow("missing file") << ""
                                  << "absent.bmp" << missing;
    // A folder exists under that name but is no file, and the loader reports it as not found, the
    // same as an absent one.
    QTest::newRow("folder named like a picture") << "folder"
                                                 << "folder.jpg" << missing;
}

void TestPictureLoader::failsCleanly() {
    QFETCH(QString, source);
    QFETCH(QString, copyAs);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // For the missing-file row this path is used as it is and nothing is created there. Rows with
    // a fixture replace it below, because an empty copyAs means the fixture's own path, and the
    // message must name the path really loaded.
    QString path = dir.filePath(copyAs);
    if (source == u"empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (source == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(copyAs));
    } else if (!source.isEmpty()) {
        path = placed(dir, source, copyAs);
    }
    const PictureResult result = LoadPicture(path);
    QVERIFY(!result.ok());
    QVERIFY(result.image.isNull());
    // Giving arg both values at once fills the two places in one pass, so a percent sign in the
    // path cannot be taken for a placeholder.
    QCOMPARE(result.error, QStringLiteral("Не удается загрузить рисунок %1: %2.")
                               .arg(QDir::toNativeSeparators(path), reason));
}

void TestPictureLoader::metafileIsCappedAtMaxSide() {
    const QImage image = RenderSvgPicture(
        "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='500'>"
        "<rect x='50000' y='0' width='50000' height='500' fill='#ff0000'/></svg>");
    // The longer side is cut to the cap and the other follows in proportion. The height of 10
    // depends on a cap of about 2000: 500 x 2000 / 100000 = 10, so a new cap needs a new number
    // here.
    QCOMPARE(image.size(), QSize(kMaxMetafileSide, 10));
    // The rectangle covers the right half, so a point three quarters across is red only if the
    // drawing was scaled down with the picture and not cropped.
    QCOMPARE(image.pixel(kMaxMetafileSide * 3 / 4, 5), qRgb(255, 0, 0));
    // A drawing without area and text that is no SVG both give a null image, which callers can
    // test for.
    QVERIFY(RenderSvgPicture("<svg xmlns='http://www.w3.org/2000/svg' width='0' height='0'/>")
                .isNull());
    QVERIFY(RenderSvgPicture("not svg at all").isNull());
}

void TestPictureLoader::filterListsEveryLoadableFormat() {
    FileDialog dialog(FileDialogKind::OpenPicture);
    dialog.setFilter(PictureDialogFilter());
    const QStringList qtFilters = dialog.qtFilters();
    // Six entries: one for all formats together, then one for each of the five formats, with jpg
    // and jpeg sharing theirs.
    QCOMPARE(qtFilters.size(), 6);
    QCOMPARE(qtFilters.first(),
             QStringLiteral("Все рисунки (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"));
    QCOMPARE(qtFilters.at(1), QStringLiteral("Рисунки JPEG (*.jpg *.jpeg)"));

    // The entry for all formats holds exactly the patterns of the others, and a fixture under
    // each of those patterns loads.
    const QStringList parts = PictureDialogFilter().split(u'|');
    QCOMPARE(parts.size(), 12);
    QStringList single;
    // The filter text alternates description and patterns, so patterns sit at odd indexes. Index 1
    // belongs to the entry for all formats, which is why the single formats start at 3. The
    // comparison below covers order as well as content.
    for (int i = 3; i < parts.size(); i += 2) single += parts[i].split(u';');
    const QStringList all = parts[1].split(u';');
    QCOMPARE(all, single);
    const QHash<QString, QString> sources = {{"jpg", "picture.jpg"}, {"jpeg", "picture.jpg"},
                                             {"bmp", "picture.bmp"}, {"ico", "picture.ico"},
                                             {"emf", "picture.emf"}, {"wmf", "picture.wmf"}};
    QTemporaryDir dir;
    for (const QString& pattern : all) {
        QVERIFY(pattern.startsWith(u"*."));
        const QString extension = pattern.mid(2);
        // A format added to the filter stops here until a fixture for it is added to the table
        // above, so no pattern can be offered untested.
        QVERIFY2(sources.contains(extension), qPrintable(pattern));
        const PictureResult result =
            LoadPicture(placed(dir, sources[extension], "file." + extension));
        QVERIFY2(result.ok(), qPrintable(result.error));
    }
}

void TestPictureLoader::previewShowsPictureUnderCursor_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::newRow("metafile") << "picture.wmf"
                              << "96 x 48";
    QTest::newRow("bitmap") << "picture.bmp"
                            << "4 x 3";
    QTest::newRow("damaged") << "damaged.emf"
                             << "(нет)";
    // An empty name makes fixture return the fixtures folder itself, as when the cursor stands on
    // a folder.
    QTest::newRow("folder") << ""
                            << "(нет)";
}

void TestPictureLoader::previewShowsPictureUnderCursor() {
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFileDialog dialog;
    // The checks look for widgets inside the dialog, so it must be the one built from Qt widgets
    // and not the platform's own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    InstallPicturePreview(dialog);
    auto* preview = dialog.findChild<QWidget*>("PicturePreview");
    QVERIFY(preview);
    auto* shownCaption = preview->findChild<QLabel*>("PicturePreviewCaption");
    auto* shownImage = preview->findChild<QLabel*>("PicturePreviewImage");
    QVERIFY(shownCaption && shownImage);
    // Each move of the cursor replaces what the previous one showed.
    emit dialog.currentChanged(fixture("picture.ico"));
    QCOMPARE(shownCaption->text(), QStringLiteral("8 x 8"));
    emit dialog.currentChanged(fixture(file));
    QCOMPARE(shownCaption->text(), caption);
    // Picture and caption must agree: the image is empty exactly when the caption says there is
    // none.
    QCOMPARE(shownImage->pixmap().isNull(), caption == u"(нет)");
}

void TestPictureLoader::oneLimitOnPictureSize_data() {
    QTest::addColumn<QString>("kind");  // "photograph", or the fixture whose header is changed
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maxSide");
    QTest::addColumn<QSize>("loaded");  // empty: refused as too large
    // 33.6 megapixels: over Qt's own allocation limit, under the program's.
    QTest::newRow("5800 x 5800 photograph")
        << "photograph" << QSize(5800, 5800) << 0 << QSize(5800, 5800);
    // The limit applies to the full size and shrinking comes after it: the same photograph is
    // accepted, then brought down to 2048 on its longer side.
    QTest::newRow("5800 x 5800 photograph, shrunk for a window")
        << "photograph" << QSize(5800, 5800) << 2048 << QSize(2048, 2048);
    // 8000 x 6000 is 48 million pixels and 7000 x 7000 is 49 million, against 33.64 million
    // accepted above. The two rows show that JPEG and bitmap files are refused alike.
    QTest::newRow("JPEG over the limit") << "picture.jpg" << QSize(8000, 6000) << 0 << QSize();
    QTest::newRow("bitmap over the limit") << "picture.bmp" << QSize(7000, 7000) << 0 << QSize();
}

void TestPictureLoader::oneLimitOnPictureSize() {
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(int, maxSide);
    QFETCH(QSize, loaded);
    QTemporaryDir dir;
    // The fixture's name is kept for the changed copy, since the extension decides which reader
    // gets it.
    const QString path = dir.filePath(kind == u"photograph" ? "photo.jpg" : kind);
    if (kind == u"photograph") {
        // One byte per pixel keeps the source at about 34 MB, and a flat grey makes a small file
        // that compresses quickly.
        QImage photo(size, QImage::Format_Grayscale8);
        photo.fill(200);
        QVERIFY(photo.save(path, "JPEG", 50));
    } else {
        // Only the header claims the large size; the pixel data is still the small fixture's. The
        // error must therefore speak of size, not of damage.
        QVERIFY(writeFile(path, withHeaderSize(kind, size)));
    }
    const PictureResult result = LoadPicture(path, maxSide);
    // The default QSize is -1 x -1, which isEmpty counts as empty, so it can mark the refused
    // rows.
    if (loaded.isEmpty()) {
        QCOMPARE(result.error, QStringLiteral("Не удается загрузить рисунок %1: рисунок слишком "
                                              "велик.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image.size(), loaded);
    // fullSize keeps the size in the file even when the image was shrunk, so a caller can still
    // tell the user the real dimensions.
    QCOMPARE(result.fullSize, size);
    QCOMPARE(qGray(result.image.pixel(loaded.width() / 2, loaded.height() / 2)), 200);
}

void TestPictureLoader::onlyRegularFilesAreRead() {
    QTemporaryDir dir;
    // A FIFO that no one writes to would keep a reader waiting for ever.
    const QString fifo = dir.filePath("pipe.jpg");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("zero.bmp");
    // The link's name looks like a bitmap, but it leads to a device whose data never ends. The
    // loader has to judge what the link points to before it reads.
    QVERIFY(QFile::link("/dev/zero", device));
    for (const QString& path : {fifo, device}) {
        const PictureResult result = LoadPicture(path);
        QCOMPARE(result.error, QStringLiteral("Не удается загрузить рисунок %1: файл не найден.")
                                   .arg(QDir::toNativeSeparators(path)));
    }
}

// The preview's event loop goes on while a picture that takes the helper its whole time is
// decoded, and the next file under the cursor replaces it at once.
void TestPictureLoader::previewNeverWaitsForAPicture() {
    // Set before the preview is installed and removed at the end, so that the short time applies
    // to this test alone.
    qputenv("VOPRALIS_PICTURE_GRACE_MS", "50");
    QTemporaryDir dir;
    const QString hostile = dir.filePath("scans.jpg");
    QVERIFY(writeFile(hostile, RepeatedScanJpeg(2048, 10000)));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    InstallPicturePreview(dialog);
    auto* caption = dialog.findChild<QLabel*>("PicturePreviewCaption");
    QVERIFY(caption);
    LoopWatch watch;
    watch.start();
    emit dialog.currentChanged(hostile);
    // The emit has returned although the picture is still being decoded, and meanwhile the preview
    // shows that there is none.
    QCOMPARE(caption->text(), QStringLiteral("(нет)"));
    // qWait keeps the event loop running, so a long gap can only come from something that blocks
    // it. A plain sleep would itself count as one.
    QTest::qWait(300);
    QVERIFY2(watch.longestGapMs() < 1000, qPrintable(QString::number(watch.longestGapMs())));
    emit dialog.currentChanged(fixture("picture.bmp"));
    // Unlike the test with small files, this one polls, because the slow picture has to be given
    // up first. The gap is checked again afterwards to cover that change as well.
    QTRY_COMPARE(caption->text(), QStringLiteral("4 x 3"));
    QVERIFY2(watch.longestGapMs() < 1000, qPrintable(QString::number(watch.longestGapMs())));
    qunsetenv("VOPRALIS_PICTURE_GRACE_MS");
}

// The dialogs and labels need a QApplication, which this macro creates when Qt Widgets is in use.
// The include after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPictureLoader)
#include "test_picture_loader.moc"
