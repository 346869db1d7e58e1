// vopralis-tool export and import on real files: the report on standard output, the exit
// codes, byte-identical output for the same input, nothing written where the test cannot
// hold the text.

#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "document/file_reader.h"
#include "tests/exchange/other_test_folder.h"
#include "tool_process.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Drives export and import in a new temporary folder for each test and checks the exit code, both
// output streams and the files left behind. Relative names in a call are resolved against that
// folder, while fixtures are passed by the path that exchangeFile or dataFile builds. Tests share
// nothing but those fixtures, so their order is free; inside a test, folders and pictures must
// exist before the run that names them. The expected codes are 0 for a complete result, 1 when
// something was left out or not written, 2 for input that cannot be read and 64 for a bad call.
QString exchangeFile(const QString& name) { return dataFile("exchange/" + name); }

// A folder with the pictures of exchange/pictured.txt.
bool makePictureFolder(const QString& folder) {
    // mkpath also creates missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) return false;
    // QFile::copy never overwrites, so a second call for the same folder returns false at the
    // first picture.
    for (const char* name : {"picture.bmp", "picture.jpg", "picture.wmf"})
        if (!QFile::copy(dataFile(QStringLiteral("pictures/") + name), folder + u'/' + name))
            return false;
    return true;
}

// Decodes the bytes but leaves the line ends alone, so expected texts must spell out every \r\n.
QString testText(const QString& path) { return FromAnsi(fileBytes(path)); }

}  // namespace

class TestCommandExchange : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a format with the note lines that should close the report. An empty list
    // means that the notes heading must be missing too.
    void exportReportsWhatWasLeftOut_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("moodle") << "moodle" << QStringList();
        // The %1 stays in these templates until each format's name is put in, so GIFT and Aiken
        // share one wording.
        const QStringList noPictures = {"  Вопрос 1: в %1 нет рисунков: выгружен без рисунка",
                                        "  Вопрос 2: в %1 нет рисунков: выгружен без рисунка",
                                        "  Вопрос 3: в %1 нет рисунков: выгружен без рисунка"};
        QStringList gift, aiken;
        // The comma operator makes both appends one statement, so the loop needs no braces. arg()
        // returns a new string, which leaves the template intact for the second format.
        for (const QString& line : noPictures) gift << line.arg("GIFT"), aiken << line.arg("Aiken");
        // The pieces join into one literal without a line break: the report gives this note as a
        // single line.
        const QString defaults = QStringLiteral(
            "  %1 не несёт настроек вопроса: Moodle перемешает ответы и за каждую неверную "
            "попытку снимет треть балла. Изменить это можно в Moodle, в настройках вопросов "
            "после импорта, или выгрузить тест в Moodle XML, который несёт их.");
        gift << defaults.arg("GIFT");
        aiken << defaults.arg("Aiken");
        QTest::newRow("gift") << "gift" << gift;
        QTest::newRow("aiken") << "aiken" << aiken;
    }
    // Question 4 has no marked answer and is left out, so the code is 1 although the other four
    // questions are written. The expected report is built in the order the tool prints it: the
    // count, what was left out, then the notes.
    void exportReportsWhatWasLeftOut() {
        QFETCH(QString, format);
        QFETCH(QStringList, notes);
        QTemporaryDir dir;
        QVERIFY(makePictureFolder(dir.filePath("pic")));
        const QStringList arguments = {
            "export", "--format", format, "--pictures", "pic", exchangeFile("pictured.txt"), "out"};
        const ToolRun run = runTool(arguments, dir.path());
        QCOMPARE(run.exitCode, 1);
        QStringList expected = {"Выгружено вопросов: 4.",
                                "Не вошли:", "  Вопрос 4: не отмечен правильный ответ"};
        // For moodle the report ends after three lines. For gift the heading and four notes
        // follow, which makes eight.
        if (!notes.isEmpty()) expected << "Замечания:" << notes;
        // The output name stands before every line, headings and indented lines included, as in
        // "out: Не вошли:".
        for (QString& line : expected) line.prepend("out: ");
        QCOMPARE(run.outLines(), expected);
        // The same input gives the same bytes.
        const QByteArray first = fileBytes(dir.filePath("out"));
        // Two empty results would be equal as well, so the first one must hold something before it
        // is compared.
        QVERIFY(!first.isEmpty());
        QCOMPARE(runTool(arguments, dir.path()).exitCode, 1);
        QCOMPARE(fileBytes(dir.filePath("out")), first);
    }

    // GIFT and Aiken carry no pictures: one that is missing keeps no question out.
    void missingPicturesKeepNoQuestionOutOfGift() {
        QTemporaryDir dir;
        // The folder exists but is empty. A folder that did not exist would be refused as a bad
        // call with code 64, and no question would be tried.
        QVERIFY(QDir(dir.path()).mkdir("pic"));
        const ToolRun gift = runTool(
            {"export", "--format", "gift", "--pictures", "pic", exchangeFile("pictured.txt"), "g"},
            dir.path());
        // value(0) gives an empty string when nothing was printed, so the comparison fails cleanly
        // instead of indexing out of range.
        QCOMPARE(gift.outLines().value(0), QStringLiteral("g: Выгружено вопросов: 4."));
        const ToolRun moodle = runTool({"export", "--format", "moodle", "--pictures", "pic",
                                        exchangeFile("pictured.txt"), "m"},
                                       dir.path());
        // Moodle XML carries the pictures, so the three questions that need one drop out: 4 - 3 =
        // 1.
        QCOMPARE(moodle.outLines().value(0), QStringLiteral("m: Выгружено вопросов: 1."));
        // The test's title, its file's name, is the category.
        QVERIFY(fileBytes(dir.filePath("m")).contains("<![CDATA[$course$/top/pictured]]>"));
    }

    // Exports to Moodle XML and imports the result as a new test, with separate picture folders
    // for the two directions.
    void moodleRoundTripKeepsQuestionsAndPictures() {
        QTemporaryDir dir;
        QVERIFY(makePictureFolder(dir.filePath("pic")));
        // A folder of its own for the import: whatever lies in it afterwards was written by the
        // import and not by makePictureFolder.
        QVERIFY(QDir(dir.path()).mkdir("back"));
        // Code 1 is the expected outcome here: the question without a marked answer stays out, but
        // quiz.xml is written with the other four.
        QCOMPARE(runTool({"export", "--format=moodle", "--pictures", "pic",
                          exchangeFile("pictured.txt"), "quiz.xml"},
                         dir.path())
                     .exitCode,
                 1);
        // The question that was left out never reached quiz.xml, so the import has nothing to
        // complain of and ends with 0.
        const ToolRun run =
            runTool({"import", "--format", "moodle", "--pictures", "back", "quiz.xml", "back.txt"},
                    dir.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.outLines(), QStringList{"quiz.xml: Загружено вопросов: 4."});
        QCOMPARE(run.exitCode, 0);
        // The settings of a new test; the metafile came back as a bitmap under a new name.
        QCOMPARE(
            testText(dir.filePath("back.txt")),
            QStringLiteral("10 60 90 75 60\r\n"
                           "Какого цвета квадрат?\r\nкрасный\r\n*синий\r\nзелёный\r\n\r\n\r\n"
                           "picture.bmp\r\n"
                           "Что на фотографии?\r\n*кот\r\nсобака\r\n\r\n\r\n\r\npicture.jpg\r\n"
                           "Метафайл: <b>&amp;</b> и «кавычки»\r\n*один\r\nдва\r\nтри\r\n"
                           "четыре\r\nпять\r\npicture_2.bmp\r\n"
                           "A) Вопрос, похожий на ответ: 2+2=4 {верно}?\r\n*да\r\n\r\nнет\r\n"
                           "\r\n\r\n\r\n"));
        // A JPEG must come back byte for byte, not merely as a picture that looks the same.
        QCOMPARE(fileBytes(dir.filePath("back/picture.jpg")),
                 fileBytes(dataFile("pictures/picture.jpg")));
    }

    // Runs the same import twice, without and with --replace. The first run must leave no t.txt,
    // which also means that the second one needs no --force.
    void unholdableTextWritesNothingUnlessReplaced() {
        QTemporaryDir dir;
        const QString input = exchangeFile("aiken_symbols.txt");
        const ToolRun refused =
            runTool({"import", "--format", "aiken", input, "t.txt"}, dir.path());
        QCOMPARE(refused.exitCode, 1);
        // The report on standard output names the question, the character and its code point;
        // standard error only says that the file was not written.
        QVERIFY(refused.out.contains(u"Вопрос 1: «π» (U+03C0) в тексте вопроса"));
        QVERIFY(refused.err.startsWith(u"t.txt: ошибка: файл не записан"));
        QVERIFY(!QFile::exists(dir.filePath("t.txt")));

        const ToolRun replaced =
            runTool({"import", "--format", "aiken", "--replace", input, "t.txt"}, dir.path());
        // Replacing counts as success: the code is 0, and the report is where the changed
        // characters are listed.
        QCOMPARE(replaced.exitCode, 0);
        // This character takes two UTF-16 units. It must be reported as one code point and become
        // one question mark, as in "*да ?" below, not two.
        QVERIFY(replaced.out.contains(u"«👍» (U+1F44D) в ответе 1 заменён на «?»"));
        QCOMPARE(testText(dir.filePath("t.txt")),
                 QStringLiteral("10 60 90 75 60\r\nПлощадь круга равна ?r??\r\n*да ?\r\nнет\r\n"
                                "\r\n\r\n\r\n\r\n"));
    }

    // A partial import still writes its test: code 1 tells that questions were left out, and t.dat
    // holds the three that loaded. Only an import without a single question writes nothing, which
    // the next test covers.
    void importReportsLeftOutQuestions() {
        QTemporaryDir dir;
        const ToolRun run = runTool(
            {"import", "--format", "gift", exchangeFile("gift_windows.txt"), "t.dat"}, dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.contains(u"Загружено вопросов: 3."));
        QVERIFY(QFile::exists(dir.filePath("t.dat")));
    }

    void importOfNoQuestionWritesNothing() {
        QTemporaryDir dir;
        // Known bytes in the output's place, so that any write to the file would show at the end.
        const QByteArray before("10 45 90 75 60\r\n");
        QFile existing(dir.filePath("t.txt"));
        // write() returns the number of bytes taken, so a short write fails here. The file is
        // closed before the run so that the bytes are on disk when the tool starts.
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write(before) == before.size());
        existing.close();
        // --force takes away the other reason to refuse, a test already standing there, so the
        // refusal must come from the empty import.
        const ToolRun run = runTool({"import", "--format", "gift", "--force",
                                     exchangeFile("gift_nothing_to_import.txt"), "t.txt"},
                                    dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(u"t.txt: ошибка: файл не записан: ни один вопрос не загружен"),
                 qPrintable(run.err));
        QCOMPARE(fileBytes(dir.filePath("t.txt")), before);
    }

    // Without --format the content tells: a plain and a coded test (both named .txt) become
    // new tests with their pictures, none of ours replaced.
    void importOfTestsGuessesAndCopiesPictures() {
        QTemporaryDir dir;
        const QString pictures = dir.filePath("pic");
        const QStringList tests = MakeTestsToMerge(dir.filePath("theirs"), pictures);
        // Checked before the loop, which indexes tests[0] and tests[1].
        QCOMPARE(tests.size(), 2);
        // The outputs and the format names run parallel to tests: index 0 is the plain test, index
        // 1 the coded one.
        const QStringList outputs = {"plain-in.txt", "coded-in.dat"};
        const QStringList formats = {"тест (открытый файл)", "тест (закодированный файл)"};
        // Collects the questions of both new tests in order, for one comparison after the loop.
        QStringList merged;
        for (int i = 0; i < 2; ++i) {
            // Both runs copy into the same pic folder, so the second must also find names that the
            // first has not taken.
            const ToolRun run =
                runTool({"import", "--pictures", "pic", tests[i], outputs[i]}, dir.path());
            QCOMPARE(run.exitCode, 0);
            // The note on the guessed format has to be the last line of the output, hence endsWith
            // with its line break.
            QVERIFY2(run.out.endsWith(tests[i] + ": Формат файла определён по содержимому: " +
                                      formats[i] + ".\n"),
                     qPrintable(run.out));
            const std::optional<TestFileContent> back =
                ReadTestFile(dir.filePath(outputs[i]), nullptr);
            // The optional is empty when the test cannot be read back, so this must come before
            // the loop uses it.
            QVERIFY(back);
            // Slots are counted from 1, so the loop runs up to and including questionCount. Each
            // entry is the question, a space and its picture's name.
            for (int n = 1; n <= back->questionCount; ++n)
                merged << QString::fromLatin1(back->table.slot(n).question + ' ' +
                                              back->table.slot(n).picture);
        }
        QCOMPARE(merged, MergedQuestions());
        // The colours tell the three namesakes apart: map.bmp is still the red one, and the
        // incoming pictures took the suffixes _2 and _3.
        QCOMPARE(PixelOf(pictures + "/map.bmp"), QColor(Qt::red));
        QCOMPARE(PixelOf(pictures + "/map_2.bmp"), QColor(Qt::green));
        QCOMPARE(PixelOf(pictures + "/map_3.bmp"), QColor(Qt::yellow));
    }

    // A test where the new one would go is the teacher's work: replaced only with --force.
    void importKeepsATestUnlessForced() {
        QTemporaryDir dir;
        // The bytes of a real test file, because the refusal depends on what the file holds: the
        // notes.txt case below is replaced without --force.
        const QByteArray test = fileBytes(dataFile("files/sample.txt"));
        QVERIFY(writeBytes(dir.filePath("t.txt"), test));
        // The call without its output name, so that each use adds only the file it is about.
        const QStringList call = {"import", "--format", "aiken", exchangeFile("aiken_moodle.txt")};
        const ToolRun refused = runTool(call + QStringList{"t.txt"}, dir.path());
        // The refusal counts as a bad call, 64, and not as a failed write, 1.
        QCOMPARE(refused.exitCode, 64);
        QCOMPARE(refused.err, QStringLiteral("vopralis-tool: ВЫХОД «t.txt» — уже файл теста: он "
                                             "был бы заменён; чтобы заменить его, добавьте "
                                             "--force\n"));
        QCOMPARE(fileBytes(dir.filePath("t.txt")), test);
        const ToolRun forced = runTool(
            {"import", "--format", "aiken", "--force", exchangeFile("aiken_moodle.txt"), "t.txt"},
            dir.path());
        QCOMPARE(forced.exitCode, 0);
        QVERIFY(fileBytes(dir.filePath("t.txt")) != test);
        // What is no test is replaced as before.
        QVERIFY(writeBytes(dir.filePath("notes.txt"), "notes"));
        QCOMPARE(runTool(call + QStringList{"notes.txt"}, dir.path()).exitCode, 0);
    }

    // The documents write the formats in capitals.
    void formatInAnyCase_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("GIFT") << "GIFT";
        QTest::newRow("Moodle") << "Moodle";
        QTest::newRow("AIKEN") << "AIKEN";
    }
    // A format that is not recognised ends with a message on standard error, as the qti row of
    // badCallsAndFiles shows. An empty error stream and the usual count therefore prove that the
    // spelling was accepted.
    void formatInAnyCase() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        QVERIFY(makePictureFolder(dir.filePath("pic")));
        const ToolRun run = runTool({"export", "--format", format, "--pictures", "pic",
                                     exchangeFile("pictured.txt"), "out"},
                                    dir.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.outLines().value(0), QStringLiteral("out: Выгружено вопросов: 4."));
    }

    // Each row is a call, its exit code and the start of standard error. Code 64 stands for the
    // call itself, 2 for an input that cannot be used and 1 for an output that cannot be written.
    void badCallsAndFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString xml = exchangeFile("moodle_export.xml");
        QTest::newRow("no format")
            << QStringList{"export", "in.txt", "out"} << 64 << "vopralis-tool: не указан формат";
        QTest::newRow("unknown format") << QStringList{"import", "--format", "qti", xml, "o.txt"}
                                        << 64 << "vopralis-tool: неизвестный формат «qti»";
        QTest::newRow("no pictures folder")
            << QStringList{"import", "--format", "moodle", "--pictures", "нет", xml, "o.txt"} << 64
            << "vopralis-tool: папка рисунков «нет» не найдена";
        // The file exists and is good Aiken, so the failure comes from reading it as the named
        // format.
        QTest::newRow("not xml") << QStringList{"import", "--format", "moodle",
                                                exchangeFile("aiken_moodle.txt"), "o.txt"}
                                 << 2
                                 << exchangeFile("aiken_moodle.txt") +
                                        ": ошибка: это не файл Moodle XML";
        // Without --format the content is tried against the known formats, and a bitmap fits none
        // of them.
        QTest::newRow("no format fits")
            << QStringList{"import", dataFile("pictures/picture.bmp"), "o.txt"} << 2
            << dataFile("pictures/picture.bmp") +
                   ": ошибка: формат файла не распознан: это не Moodle XML, не GIFT, не Aiken и "
                   "не файл теста";
        QTest::newRow("damaged test")
            << QStringList{"export", "--format", "gift", dataFile("files/six_fields.txt"), "o.txt"}
            << 2 << dataFile("files/six_fields.txt") + ": ошибка: файл повреждён";
        // The input and the call are in order here; only the folder for the output does not exist.
        QTest::newRow("output folder missing")
            << QStringList{"export", "--format", "gift", exchangeFile("pictured.txt"), "нет/o.txt"}
            << 1 << "нет/o.txt: ошибка: Не удалось сохранить файл";
    }
    void badCallsAndFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Picture"));
        const ToolRun run = runTool(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QVERIFY(!QFile::exists(dir.filePath("o.txt")));
    }

    // The folder of the output does not exist, so the test cannot be saved. Pictures that the
    // import brought along must not stay behind without the test that uses them.
    void failedImportTakesItsPicturesBack() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pic"));
        const ToolRun run = runTool({"import", "--format", "moodle", "--pictures", "pic",
                                     exchangeFile("moodle_export.xml"), "нет/t.txt"},
                                    dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith(u"нет/t.txt: ошибка:"));
        QCOMPARE(QDir(dir.filePath("pic")).entryList(QDir::Files), QStringList());
    }
};

// Supplies main() without a GUI application, so no display is needed. The .moc include has to
// follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestCommandExchange)
#include "test_command_exchange.moc"
