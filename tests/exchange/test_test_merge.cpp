// Questions of other tests of ours imported into a test: a plain and a coded one (the coded
// one named ".txt", so told by its content), with pictures whose names clash with ours.

#include <QTemporaryDir>
#include <QTest>

#include "exchange/exchange_files.h"
#include "exchange_test_support.h"
#include "other_test_folder.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

// The tests build folders of tests and pictures under a temporary directory, read a test with
// ReadImportSource and hand the source to ImportFromSource. They then compare the questions, the
// report and the files in the pictures folder.
class TestTestMerge : public QObject {
    Q_OBJECT
private slots:
    void twoTestsMergeWithTheirPictures() {
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours/Picture");
        const QStringList tests = MakeTestsToMerge(dir.path(), ours);
        QCOMPARE(tests.size(), 2);
        // One converter serves both imports, and the second has to respect what the first wrote:
        // map.bmp is ours, the first import adds map_2.bmp and the second therefore gets
        // map_3.bmp.
        PictureFiles converter;
        QStringList merged;
        QStringList written;
        QList<ExchangeReport> reports;
        for (const QString& test : tests) {
            QString error;
            // Without a named format the reader tells it from the content, which the reports at
            // the end confirm.
            const std::optional<ImportSource> source = ReadImportSource(test, std::nullopt, &error);
            QVERIFY2(source, qPrintable(error));
            ImportOptions options;
            options.picturesFolder = ours;
            const std::optional<ImportOutcome> outcome =
                ImportFromSource(*source, converter, options, &error);
            QVERIFY2(outcome, qPrintable(error));
            for (const Question& q : outcome->questions)
                merged << QString::fromLatin1(q.question + ' ' + q.picture);
            written << outcome->picturesWritten;
            reports << outcome->report;
        }
        QCOMPARE(merged, MergedQuestions());
        // Ours stay as they were; theirs come in beside them.
        QCOMPARE(PixelOf(ours + "/map.bmp"), QColor(Qt::red));
        // The list of written files below has no same_2.bmp: this name leads to no second copy.
        QCOMPARE(PixelOf(ours + "/same.bmp"), QColor(Qt::blue));
        QCOMPARE(PixelOf(ours + "/map_2.bmp"), QColor(Qt::green));
        QCOMPARE(PixelOf(ours + "/new.bmp"), QColor(Qt::cyan));
        QCOMPARE(PixelOf(ours + "/map_3.bmp"), QColor(Qt::yellow));
        // The whole list is compared, so a needless extra copy fails too.
        QCOMPARE(written,
                 (QStringList{ours + "/map_2.bmp", ours + "/new.bmp", ours + "/map_3.bmp"}));

        // The missing picture of question 4 appears under the notes, and no question is reported
        // as left out.
        QCOMPARE(reports[0].lines(false),
                 (QStringList{"Загружено вопросов: 5.", "Замечания:",
                              "  Вопрос 1: рисунок «map.bmp» скопирован как «map_2.bmp»: это имя "
                              "уже занято другим рисунком",
                              "  Вопрос 4: рисунок «gone.bmp» не найден рядом с тестом",
                              "Формат файла определён по содержимому: тест (открытый файл)."}));
        QCOMPARE(reports[1].guessedFormat, QStringLiteral("тест (закодированный файл)"));
    }

    // A test of ours in the pictures folder's own program folder shares its pictures.
    void aTestBesideOursKeepsItsPictures() {
        QTemporaryDir dir;
        QVERIFY(WriteTestIn(dir.path(), "t.dat", TestFileVariant::Scrambled,
                            {MergeQuestion("q", "map.bmp")}));
        // The bitmap goes into the Picture folder next to Answer, which is also the folder the
        // import writes to, so source and target are the same file.
        QVERIFY(WriteBmp(dir.filePath("Picture/map.bmp"), Qt::red));
        PictureFiles converter;
        ImportOptions options;
        options.picturesFolder = dir.filePath("Picture");
        QString error;
        const std::optional<ImportOutcome> outcome = ImportQuestionsFile(
            dir.filePath("Answer/t.dat"), ExchangeFormat::Aiken, converter, options, &error);
        // Named as Aiken, it is read as Aiken: a named format is not second-guessed.
        QVERIFY(outcome);
        // A file in which no Aiken question is found gives an outcome with an empty list, not a
        // failure.
        QCOMPARE(outcome->questions.size(), 0);
        // The same file with the format left open is recognised by its content, and its question
        // arrives.
        const std::optional<ImportSource> source =
            ReadImportSource(dir.filePath("Answer/t.dat"), std::nullopt, &error);
        QVERIFY(source);
        const std::optional<ImportOutcome> merged =
            ImportFromSource(*source, converter, options, &error);
        QVERIFY(merged);
        // value(0) gives a default Question when the list is empty, so the comparison fails
        // instead of the index.
        QCOMPARE(merged->questions.value(0).picture, QByteArray("map.bmp"));
        QCOMPARE(merged->picturesWritten, QStringList());
        // The listing shows that the picture was not copied beside itself under a name such as
        // map_2.bmp.
        QCOMPARE(QDir(dir.filePath("Picture")).entryList(QDir::Files), QStringList{"map.bmp"});
    }

    // A name one of our questions uses is ours, also while its file is missing.
    void aNameInUseIsNotTaken() {
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours/Picture");
        const QStringList tests = MakeTestsToMerge(dir.path(), ours);
        QVERIFY(!tests.isEmpty());
        PictureFiles converter;
        ImportOptions options;
        options.picturesFolder = ours;
        // Neither file exists in our folder; only this list holds the names. Both are passed over,
        // so the picture of the third question becomes new_3.bmp.
        options.picturesInUse = {"new.bmp", "new_2.bmp"};
        QString error;
        const std::optional<ImportSource> source = ReadImportSource(tests[0], std::nullopt, &error);
        QVERIFY(source);
        const std::optional<ImportOutcome> outcome =
            ImportFromSource(*source, converter, options, &error);
        QVERIFY(outcome);
        QCOMPARE(outcome->questions.value(2).picture, QByteArray("new_3.bmp"));
        QCOMPARE(PixelOf(ours + "/new_3.bmp"), QColor(Qt::cyan));
        QVERIFY(!QFile::exists(ours + "/new.bmp"));
    }

    // A picture beside the other test that is a link (to a private file, say) is not copied.
    void aLinkedPictureIsNotFollowed() {
        QTemporaryDir dir;
        QVERIFY(WriteTestIn(dir.filePath("theirs"), "t.txt", TestFileVariant::Plain,
                            {MergeQuestion("q", "key.bmp")}));
        // The real picture lies outside the folder of the other test, and the name that the
        // question uses leads to it only through the link made next.
        QVERIFY(WriteBmp(dir.filePath("private.bmp"), Qt::red));
        QVERIFY(QFile::link(dir.filePath("private.bmp"), dir.filePath("theirs/Picture/key.bmp")));
        PictureFiles converter;
        ImportOptions options;
        options.picturesFolder = dir.filePath("ours");
        QVERIFY(QDir().mkpath(options.picturesFolder));
        QString error;
        const std::optional<ImportSource> source =
            ReadImportSource(dir.filePath("theirs/Answer/t.txt"), std::nullopt, &error);
        QVERIFY(source);
        const std::optional<ImportOutcome> outcome =
            ImportFromSource(*source, converter, options, &error);
        QVERIFY(outcome);
        // The question is still imported, with its picture name emptied, and the note carries its
        // number.
        QCOMPARE(outcome->questions.value(0).picture, QByteArray());
        QCOMPARE(outcome->report.notes,
                 (QList<ReportEntry>{
                     {1, "рисунок «key.bmp» не скопирован: это ссылка на другой файл"}}));
        QCOMPARE(QDir(options.picturesFolder).entryList(QDir::Files), QStringList());
    }

    void roomIsKeptAndADamagedTestIsRefused() {
        QTemporaryDir dir;
        QVERIFY(
            WriteTestIn(dir.path(), "t.txt", TestFileVariant::Plain,
                        {MergeQuestion("1", ""), MergeQuestion("2", ""), MergeQuestion("3", "")}));
        PictureFiles converter;
        ImportOptions options;
        // Room for two of the three questions: two are taken and number 3 is reported as left out.
        options.room = 2;
        QString error;
        std::optional<ImportSource> source =
            ReadImportSource(dir.filePath("Answer/t.txt"), std::nullopt, &error);
        QVERIFY(source);
        const std::optional<ImportOutcome> outcome =
            ImportFromSource(*source, converter, options, &error);
        QVERIFY(outcome);
        QCOMPARE(outcome->questions.size(), 2);
        QCOMPARE(outcome->report.leftOut,
                 (QList<ReportEntry>{{3, "в тесте нет места: в нём не больше 100 вопросов"}}));

        // A header, then more records than a test holds.
        source->bytes = "1 2 3 4 5\r\n" + QByteArray("q\r\n").repeated(7 * 101);
        // The 707 lines make 101 records of seven lines, one more than the limit of 100. Only the
        // bytes of the source were replaced after it was read, so it is the import itself that
        // must refuse them.
        QVERIFY(!ImportFromSource(*source, converter, options, &error));
        QVERIFY2(
            error.startsWith(QStringLiteral("файл теста повреждён: В файле больше 100 вопросов")),
            qPrintable(error));
    }
};

QTEST_MAIN(TestTestMerge)
#include "test_test_merge.moc"
