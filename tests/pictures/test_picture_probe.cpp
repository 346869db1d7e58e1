// The checker's look at picture files: a header read that agrees with what LoadPicture can
// show, on real files.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_probe.h"

using namespace vopralis;

Q_DECLARE_METATYPE(PictureState)

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/pictures/") + name;
}

bool copyAs(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

class TestPictureProbe : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheLoader_data();
    void agreesWithTheLoader();
    void rulesBeforeTheHeader_data();
    void rulesBeforeTheHeader();
    void folderProbeLooksOnceByName();
    void keptProbeLooksAgainOnlyAtAChangedFile();
};

void TestPictureProbe::agreesWithTheLoader_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<PictureState>("expected");
    const QDir folder(QStringLiteral(VOPRALIS_TEST_DATA "/pictures"));
    for (const QString& name : folder.entryList({QStringLiteral("*.*")}, QDir::Files)) {
        if (name.endsWith(QLatin1String(".py"))) continue;
        // The damaged ones, and an EMF whose description runs past its header.
        const bool broken = name.startsWith(QLatin1String("damaged")) ||
                            name == QLatin1String("description-overrun.emf");
        QTest::newRow(qPrintable(name))
            << name << (broken ? PictureState::Unreadable : PictureState::Readable);
    }
}

void TestPictureProbe::agreesWithTheLoader() {
    QFETCH(QString, name);
    QFETCH(PictureState, expected);
    const PictureState state = ProbePictureFile(fixture(name));
    QCOMPARE(state, expected);
    QCOMPARE(state == PictureState::Readable, LoadPicture(fixture(name)).ok());
}

void TestPictureProbe::rulesBeforeTheHeader_data() {
    QTest::addColumn<QString>("source");  // a fixture copied under the name below; empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<PictureState>("expected");
    QTest::newRow("missing") << QString() << "none.bmp" << PictureState::Missing;
    QTest::newRow("extension in capitals") << "picture.jpg"
                                           << "PICTURE.JPEG" << PictureState::Readable;
    QTest::newRow("extension the loader does not read")
        << "picture.bmp"
        << "picture.png" << PictureState::Unreadable;
    QTest::newRow("no extension") << "picture.bmp"
                                  << "picture" << PictureState::Unreadable;
    QTest::newRow("bitmap named as a JPEG") << "picture.bmp"
                                            << "picture.jpg" << PictureState::Unreadable;
    QTest::newRow("metafile named as the other kind") << "picture.wmf"
                                                      << "picture.emf" << PictureState::Unreadable;
}

void TestPictureProbe::rulesBeforeTheHeader() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(PictureState, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!source.isEmpty()) QVERIFY(copyAs(fixture(source), path));
    QCOMPARE(ProbePictureFile(path), expected);
    QCOMPARE(ProbePictureFile(path) == PictureState::Readable, LoadPicture(path).ok());
}

void TestPictureProbe::folderProbeLooksOnceByName() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));
    const QString cyrillic = QStringLiteral("Рисунок 1.bmp");
    QVERIFY(copyAs(fixture(QStringLiteral("picture.bmp")), dir.filePath(cyrillic)));
    const PictureFolderProbe probe(dir.path());
    QCOMPARE(probe.probe(ToAnsi(cyrillic).value()), PictureState::Readable);
    QCOMPARE(probe.probe("folder.bmp"), PictureState::Unreadable);
    QCOMPARE(probe.probe(QByteArray("a\0b.bmp", 7)), PictureState::Missing);
    QCOMPARE(probe.probe("later.bmp"), PictureState::Missing);
    // A name is looked at once for the probe's life: a file that appears later is not seen.
    QVERIFY(
        copyAs(fixture(QStringLiteral("picture.bmp")), dir.filePath(QStringLiteral("later.bmp"))));
    QCOMPARE(probe.probe("later.bmp"), PictureState::Missing);
    QCOMPARE(PictureFolderProbe(dir.path()).probe("later.bmp"), PictureState::Readable);
}

// Between checks the kept probe answers from what it saw while the file's size and time of
// change stay; a file that comes, goes or changes is looked at again.
void TestPictureProbe::keptProbeLooksAgainOnlyAtAChangedFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    const KeptPictureFolderProbe probe(dir.path());
    QCOMPARE(probe.probe("p.bmp"), PictureState::Missing);
    QVERIFY(copyAs(fixture(QStringLiteral("picture.bmp")), path));
    QCOMPARE(probe.probe("p.bmp"), PictureState::Readable);

    // Damaged in place with its size and time kept: the kept answer stands, so the file was
    // not read again.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime modified = QFileInfo(path).lastModified();
    file.write(QByteArray(2, 'x'));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(probe.probe("p.bmp"), PictureState::Readable);

    // Its time of change moves on: looked at again, and found damaged.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(probe.probe("p.bmp"), PictureState::Unreadable);
    QVERIFY(QFile::remove(path));
    QCOMPARE(probe.probe("p.bmp"), PictureState::Missing);
}

// A GUI application: drawing a metafile with text for the comparison needs fonts.
QTEST_MAIN(TestPictureProbe)
#include "test_picture_probe.moc"
