/*
 * Feeds hand-built ReadQuestion values to ConvertForTest and checks what becomes of them:
 * questions taken, questions left out, notes, and picture files in a temporary folder. The cases
 * cover characters the test cannot hold, the rules on answers and room, and the naming of stored
 * pictures. The last two call PictureFiles::store directly to check its handling of JPEG data.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/import_conversion.h"
#include "exchange_test_support.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Builds one flag for each answer from the 1-based number of the right one: with two answers,
// right = 2 gives false, true. With right = 0 no flag is set, which stands for a question without
// a right answer.
ReadQuestion readQuestion(int number, const QString& text, const QStringList& answers, int right) {
    ReadQuestion q;
    q.number = number;
    q.text = text;
    q.answers = answers;
    for (int k = 0; k < answers.size(); ++k) q.correct << (k + 1 == right);
    return q;
}

QByteArray pngBytes(const QSize& size, QColor colour) {
    // The format has an alpha channel, so a transparent colour survives into the PNG.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

}  // namespace

class TestImportConversion : public QObject {
    Q_OBJECT
private slots:
    // One unholdable character blocks the whole import, and the report still lists all of them,
    // the question's text first and then the answers.
    void unholdableCharactersStopTheImport() {
        PictureFiles pictures;
        QTemporaryDir dir;
        ReadQuestion q = readQuestion(1, "πr²", {"да 👍", "нет"}, 1);
        q.pictureName = "p.png";
        // A valid picture, so that the empty folder checked at the end shows that blocking comes
        // before any picture is written.
        q.pictureData = pngBytes({2, 2}, Qt::red);
        ImportOptions options;
        options.picturesFolder = dir.path();
        const ImportOutcome outcome = ConvertForTest({q}, pictures, options);
        QVERIFY(outcome.blocked);
        QVERIFY(outcome.questions.isEmpty());
        QCOMPARE(outcome.report.done, 0);
        QStringList found;
        for (const ReportEntry& e : outcome.report.unholdable) found << e.message;
        QCOMPARE(found, (QStringList{"«π» (U+03C0) в тексте вопроса",
                                     "«²» (U+00B2) в тексте вопроса", "«👍» (U+1F44D) в ответе 1"}));
        QVERIFY(QDir(dir.path()).isEmpty());  // no picture written either
    }

    // The same kind of input with replacement switched on: the import goes through, and each
    // different character is noted once for each text. "ππ√" becomes three question marks but
    // gives two notes, and 👍, two UTF-16 units long, becomes a single "?".
    void replacingListsEachReplacement() {
        PictureFiles pictures;
        ImportOptions options;
        options.replaceUnholdable = true;
        const ImportOutcome outcome =
            ConvertForTest({readQuestion(1, "ππ√", {"👍", "нет"}, 2)}, pictures, options);
        QVERIFY(!outcome.blocked);
        QCOMPARE(describe(outcome.questions.value(0)),
                 describe(testQuestion("???", {"?", "нет"}, 2)));
        QStringList notes;
        for (const ReportEntry& e : outcome.report.notes) notes << e.message;
        QCOMPARE(notes, (QStringList{"«π» (U+03C0) в тексте вопроса заменён на «?»",
                                     "«√» (U+221A) в тексте вопроса заменён на «?»",
                                     "«👍» (U+1F44D) в ответе 1 заменён на «?»"}));
    }

    // Each question breaks a different rule, except 4 and 5, which are taken and use up the room
    // for two.
    void testRulesLeaveQuestionsOut() {
        PictureFiles pictures;
        ReadQuestion twoRight = readQuestion(2, "b", {"1", "2"}, 1);
        // Overrides the single flag set by the helper, so that two answers are right.
        twoRight.correct = {true, true};
        ReadQuestion other = readQuestion(3, "c", {}, 0);
        other.unsupported = "вопрос типа «эссе», а не с выбором ответа";
        ImportOptions options;
        options.room = 2;
        const ImportOutcome outcome = ConvertForTest(
            {readQuestion(1, "a", {"1", "2", "3", "4", "5", "6"}, 1), twoRight, other,
             readQuestion(7, "g", {"1", " "}, 1), readQuestion(4, "d", {"1", "2"}, 0),
             readQuestion(5, "e", {"1", "2"}, 2), readQuestion(6, "f", {"1", "2"}, 1)},
            pictures, options);
        // The list follows the order of reading, not the numbers. 1 has six answers, 2 has two
        // right ones, 3 is of another type, 7 has a blank answer, and 6 arrives when 4 and 5 have
        // filled the room.
        QCOMPARE(questionNumbers(outcome.report.leftOut), (QList<int>{1, 2, 3, 7, 6}));
        // Moodle, and our own export, take no question of fewer than two answers.
        QCOMPARE(outcome.report.leftOut[3].message, QStringLiteral("меньше двух непустых ответов"));
        // The first question the test has no room for ends the import.
        QCOMPARE(outcome.report.leftOut.last().message,
                 QStringLiteral("в тесте нет места: в нём не больше 100 вопросов"));
        QCOMPARE(outcome.questions.size(), 2);
        QCOMPARE(describe(outcome.questions[0]), describe(testQuestion("d", {"1", "2"}, 0)));
        // A question without a right answer is imported all the same, with a note.
        QCOMPARE(questionNumbers(outcome.report.notes), QList<int>{4});  // no right answer
    }

    // Names are compared without regard to case: cat.bmp and CAT_2.BMP are taken, so the first
    // picture becomes cat_3.bmp. That file then exists, and the second picture, also called
    // cat.png, becomes cat_4.bmp.
    void picturesGetNewNames() {
        PictureFiles pictures;
        QTemporaryDir dir;
        for (const char* taken : {"cat.bmp", "CAT_2.BMP"}) {
            QFile f(dir.filePath(taken));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QList<ReadQuestion> read;
        for (int i = 1; i <= 2; ++i) {
            ReadQuestion q = readQuestion(i, "q", {"1", "2"}, 1);
            q.pictureName = "cat.png";
            // The first picture is opaque blue, the second the same blue with alpha 0.
            q.pictureData = pngBytes({3, 1}, QColor(0, 0, 255, i == 1 ? 255 : 0));
            read << q;
        }
        // Data that is no picture costs the question only its picture: it is still imported, with
        // a note.
        ReadQuestion broken = readQuestion(3, "q", {"1", "2"}, 1);
        broken.pictureName = "кот.png";
        broken.pictureData = "not a picture";
        read << broken;
        ImportOptions options;
        options.picturesFolder = dir.path();
        const ImportOutcome outcome = ConvertForTest(read, pictures, options);
        QCOMPARE(outcome.questions.size(), 3);
        QCOMPARE(outcome.questions[0].picture, QByteArray("cat_3.bmp"));
        QCOMPARE(outcome.questions[1].picture, QByteArray("cat_4.bmp"));
        QCOMPARE(outcome.questions[2].picture, QByteArray());
        QCOMPARE(questionNumbers(outcome.report.notes), QList<int>{3});
        // A transparent picture is drawn on white: BMP has no transparency.
        QCOMPARE(QImage(dir.filePath("cat_3.bmp")).pixel(0, 0), qRgb(0, 0, 255));
        // The hidden blue must not show through; fully transparent pixels take the white
        // background.
        QCOMPARE(QImage(dir.filePath("cat_4.bmp")).pixel(0, 0), qRgb(255, 255, 255));
    }

    // A failed store must return nothing, explain itself in error and leave the folder empty,
    // without a half-written file.
    void damagedJpegLeavesNoFile() {
        PictureFiles pictures;
        QTemporaryDir dir;
        QString error;
        QVERIFY(!pictures.store(readAll(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/damaged.jpg")),
                                "x.jpg", dir.path(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // JPEG data is written byte for byte, with no second lossy compression. The Cyrillic base name
    // gives way to "picture", and the extension becomes .jpg.
    void jpegIsStoredAsItIs() {
        PictureFiles pictures;
        QTemporaryDir dir;
        const QByteArray jpeg = readAll(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/picture.jpg"));
        const std::optional<QString> name = pictures.store(jpeg, "фото.jpeg", dir.path(), nullptr);
        QCOMPARE(name.value_or(QString()), QStringLiteral("picture.jpg"));
        QCOMPARE(readAll(dir.filePath("picture.jpg")), jpeg);
    }
};

QTEST_MAIN(TestImportConversion)
#include "test_import_conversion.moc"
