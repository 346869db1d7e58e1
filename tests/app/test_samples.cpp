// The sample tests in the built program folder: each opens as a whole test with a marked
// answer to every question, its pictures lie in the pictures folder and load, and each file
// is byte for byte what the editor itself would write.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include "document/file_format.h"

using namespace vopralis;

namespace {

const QString kProgramDir = QStringLiteral(VOPRALIS_PROGRAM_DIR);

// On failure `error` says why and `doc` keeps its initial state, so callers check `ok` first.
// `bytes` is filled as soon as the file opens, even if parsing then fails.
struct ReadResult {
    bool ok = false;
    QString error;
    TestDocument doc;
    QByteArray bytes;
};

// Parses from memory rather than from the file, so the document and the raw bytes kept for
// comparison come from one and the same read.
ReadResult readTest(const QString& path) {
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // Opened without `QIODevice::Text`, so line ends arrive untranslated and the later byte
    // comparison covers them too.
    result.bytes = file.readAll();
    // The buffer reads through a pointer to `result.bytes`, which must not be changed while
    // parsing runs.
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::ReadOnly);
    TestFileError error;
    std::optional<TestFileContent> content =
        ReadTestStream(buffer, VariantForFileName(path), &error);
    result.ok = content.has_value();
    if (!result.ok) {
        result.error = QStringLiteral("line %1: %2").arg(error.line).arg(error.message);
        return result;
    }
    TakeOverTest(result.doc, std::move(*content));
    return result;
}

}  // namespace

class TestSamples : public QObject {
    Q_OBJECT
private slots:
    void sampleIsAWholeTestAsTheEditorWritesIt_data();
    void sampleIsAWholeTestAsTheEditorWritesIt();
    void scrambledSampleHoldsItsPlainSource();
};

// `pictures` is the number of questions that name a picture, not of distinct picture files.
void TestSamples::sampleIsAWholeTestAsTheEditorWritesIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pictures");
    QTest::newRow("geometry, plain, with pictures") << QStringLiteral("Геометрия.txt") << 3;
    QTest::newRow("nature study, plain") << QStringLiteral("Природоведение.txt") << 0;
    QTest::newRow("Russian, scrambled") << QStringLiteral("Русский язык.dat") << 0;
}

void TestSamples::sampleIsAWholeTestAsTheEditorWritesIt() {
    QFETCH(QString, name);
    QFETCH(int, pictures);
    const ReadResult test = readTest(kProgramDir + QStringLiteral("/Answer/") + name);
    QVERIFY2(test.ok, qPrintable(test.error));
    QVERIFY(test.doc.QuestionCount >= 5);

    int picturesFound = 0;
    // Slots count from 1, so the last question is at `QuestionCount` itself.
    for (int slot = 1; slot <= test.doc.QuestionCount; ++slot) {
        const Question& q = test.doc.table.slot(slot);
        QVERIFY2(!q.question.isEmpty(), qPrintable(QString::number(slot)));
        // The marked answer also counts from 1: 0 or 6 fails here.
        QVERIFY2(q.rightAnswer >= 1 && q.rightAnswer <= 5, qPrintable(QString::number(slot)));
        for (const QByteArray& answer : q.answers) QVERIFY(!answer.isEmpty());
        if (q.picture.isEmpty()) continue;
        ++picturesFound;
        QVERIFY(IsShowablePictureName(q.picture));
        QImageReader picture(PicturePath(kProgramDir + u'/', q.picture));
        // `read()` decodes the image, so a file that exists but holds no readable picture fails as
        // well.
        QVERIFY2(!picture.read().isNull(),
                 qPrintable(picture.fileName() + u' ' + picture.errorString()));
    }
    // The loop skips questions without a picture, so only this exact count notices a picture name
    // that has gone missing: two found in the geometry test against 3 expected fails.
    QCOMPARE(picturesFound, pictures);

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QString error;
    // The variant comes from the file name, as in `readTest`, so reading and writing use the same
    // form.
    QVERIFY2(WriteTestStream(out, test.doc, VariantForFileName(name), &error), qPrintable(error));
    QCOMPARE(written, test.bytes);
}

void TestSamples::scrambledSampleHoldsItsPlainSource() {
    const ReadResult plain =
        readTest(QStringLiteral(VOPRALIS_SAMPLES_DIR "/scrambled/Русский язык.txt"));
    const ReadResult scrambled = readTest(kProgramDir + QStringLiteral("/Answer/Русский язык.dat"));
    QVERIFY2(plain.ok, qPrintable(plain.error));
    QVERIFY2(scrambled.ok, qPrintable(scrambled.error));
    QCOMPARE(scrambled.doc.settings, plain.doc.settings);
    QCOMPARE(scrambled.doc.QuestionCount, plain.doc.QuestionCount);
    QVERIFY(scrambled.doc.table == plain.doc.table);
    // Equal documents alone would not show that the two files are stored differently.
    QVERIFY(scrambled.bytes != plain.bytes);
}

// No application object is created: paths are fixed at compile time and nothing here needs an
// event loop.
QTEST_APPLESS_MAIN(TestSamples)
#include "test_samples.moc"
