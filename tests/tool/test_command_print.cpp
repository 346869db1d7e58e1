// vopralis-tool print as a real process: the PDF read back with poppler, the same bytes from
// every run, and the exit codes of a bad command line, a bad test and a missing picture.

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "tool_process.h"

using namespace vopralis::testing;

namespace {

// Prints a sample test to PDF and checks the result through poppler's command line programs:
// pdftotext for the words on the pages and pdfimages for the pictures. Each test works in its own
// temporary folder, runs the tool there, and reads the PDF only after the run. Words that belong
// to one part, such as "Фамилия" for the sheets and "Ключ" for the key, tell which parts a PDF
// holds. Bad calls and bad files are gathered in one table at the end.
const QString kSample = QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/Геометрия.txt");

// Needs the poppler programs on the search path. Waits up to a minute; a program that does not
// start gives an empty string, so a check for expected text fails.
QString popplerOut(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestCommandPrint : public QObject {
    Q_OBJECT

private slots:
    void printsTheSampleWithItsPictures() {
        QTemporaryDir dir;
        const ToolRun run = runTool({"print", "--key", kSample, "out.pdf"}, dir.path());
        // Looks for the words for error and warning instead of demanding an empty stream, and
        // shows the whole stream when the check fails.
        QVERIFY2(!run.err.contains(QStringLiteral("ошибка")) &&
                     !run.err.contains(QStringLiteral("предупреждение")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 0);
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const QString text = popplerOut(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Геометрия")));  // the file's name is the title
        QVERIFY(text.contains(
            QStringLiteral("Как называется треугольник, у которого все стороны равны?")));
        QVERIFY(text.contains(QStringLiteral("Время: 15 мин")));
        QVERIFY(text.contains(QStringLiteral("Ключ")));
        // pdfimages -list prints two heading lines and then one line for each image, so three
        // pictures make five lines.
        const QStringList images =
            popplerOut(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size() - 2, 3);  // triangle.bmp, circle.jpg, angle.jpg
    }

    // Prints with a fixed seed in two time zones that lie ten hours apart. A local time written
    // into the PDF, or a shuffle that ignored the seed, would make the files differ.
    void theSameCommandGivesTheSameBytes() {
        QTemporaryDir dir;
        QByteArray first;
        for (const char* zone : {"UTC", "Asia/Vladivostok"}) {
            // Set in the test's own environment, for the tool to inherit when it is started.
            qputenv("TZ", zone);
            const ToolRun run = runTool(
                {"print", "--key", "--variants", "3", "--seed", "12345", kSample, "out.pdf"},
                dir.path());
            QCOMPARE(run.exitCode, 0);
            const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("out.pdf")));
            QVERIFY(bytes.startsWith("%PDF-"));
            // The first round only keeps its bytes; the second compares with them.
            if (first.isEmpty())
                first = bytes;
            else
                QVERIFY(bytes == first);
        }
        // The variable belongs to the whole process, so it is removed to keep later tests out of
        // the last zone.
        qunsetenv("TZ");
        const QString text =
            popplerOut(QStringLiteral("pdftotext"),
                       {dir.filePath(QStringLiteral("out.pdf")), QStringLiteral("-")});
        // One key for the three variants, after the sheets as asked.
        QCOMPARE(text.count(QStringLiteral("Ключ")), 1);
        // The highest variant shows that all three were printed.
        QVERIFY(text.contains(QStringLiteral("Вариант 3")));
        QVERIFY(text.contains(QStringLiteral("столбец — номер варианта")));
    }

    // The key apart: --key-only writes the key alone, --key-file the key beside the sheets,
    // which then carry none; the sample asks all its questions.
    void theKeyApart() {
        QTemporaryDir dir;
        ToolRun run =
            runTool({"print", "--key-only", "--variants", "30", kSample, "key.pdf"}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QString key = popplerOut(QStringLiteral("pdftotext"),
                                 {dir.filePath(QStringLiteral("key.pdf")), QStringLiteral("-")});
        // pdftotext ends every page with a form feed, so their number is the number of pages.
        QCOMPARE(key.count(u'\f'), 1);  // one page for 30 variants
        QVERIFY(key.contains(QStringLiteral("Ключ")));
        // The field for the pupil's name stands once on each sheet, so its absence shows that no
        // sheet was printed.
        QVERIFY(!key.contains(QStringLiteral("Фамилия")));
        QCOMPARE(key.count(QStringLiteral("Шкала оценок")), 1);

        run = runTool({"print", "--variants", "2", "--key-file", "key2.pdf", kSample, "out.pdf"},
                      dir.path());
        QCOMPARE(run.exitCode, 0);
        const QString sheets =
            popplerOut(QStringLiteral("pdftotext"),
                       {dir.filePath(QStringLiteral("out.pdf")), QStringLiteral("-")});
        QVERIFY(!sheets.contains(QStringLiteral("Ключ")));
        // Two variants give two sheets with one name field each.
        QCOMPARE(sheets.count(QStringLiteral("Фамилия")), 2);
        key = popplerOut(QStringLiteral("pdftotext"),
                         {dir.filePath(QStringLiteral("key2.pdf")), QStringLiteral("-")});
        QVERIFY(key.contains(QStringLiteral("столбец — номер варианта")));
        QVERIFY(!key.contains(QStringLiteral("Фамилия")));

        // Asking for the key both inside the PDF and in a file apart is refused as a bad call.
        run = runTool({"print", "--key", "--key-file", "k.pdf", kSample, "out.pdf"}, dir.path());
        QCOMPARE(run.exitCode, 64);
        // The sheets and the key cannot share one file, as one would overwrite the other.
        run = runTool({"print", "--key-file", "same.pdf", kSample, "same.pdf"}, dir.path());
        QCOMPARE(run.exitCode, 64);
    }

    // A test that asks fewer questions than it has prints so many a sheet, unless
    // --all-questions; the compact layout takes fewer pages.
    void askCountAndTheCompactLayout() {
        QTemporaryDir dir;
        const QString fewer = dir.filePath(QStringLiteral("fewer.txt"));
        QByteArray bytes = fileBytes(kSample);
        // The file begins with the number of questions to ask. The space after the 6 makes sure
        // that it is a single digit, so changing one byte changes the whole number.
        QVERIFY(bytes.startsWith("6 "));
        bytes[0] = '4';
        QVERIFY(writeBytes(fewer, bytes));
        // Prints fewer.txt with the given options and returns the text of the PDF. A failed run
        // gives an empty string, so the checks on the text fail with it; o.pdf is written anew
        // each time.
        auto text = [&](const QStringList& options) {
            const ToolRun run =
                runTool(QStringList{"print"} + options + QStringList{fewer, "o.pdf"}, dir.path());
            return run.exitCode == 0
                       ? popplerOut(QStringLiteral("pdftotext"),
                                    {dir.filePath(QStringLiteral("o.pdf")), QStringLiteral("-")})
                       : QString();
        };
        QVERIFY(text({}).contains(QStringLiteral("Вопросов: 4")));
        // The option brings back all six questions, although the file still asks for four.
        QVERIFY(text({"--all-questions"}).contains(QStringLiteral("Вопросов: 6")));
        const QString compact = text({"--compact", "--columns", "2", "--answer-sheet"});
        QVERIFY(compact.contains(QStringLiteral("Бланк ответов")));
        // Two columns were accepted above; three are refused as a bad call.
        QCOMPARE(runTool({"print", "--columns", "3", fewer, "o.pdf"}, dir.path()).exitCode, 64);
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");  // run in a fresh folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");  // part of standard error
        QTest::addColumn<bool>("written");     // out.pdf exists afterwards
        const QString damaged = dataFile(QStringLiteral("files/six_fields.txt"));
        // 0 and 31 lie just outside the allowed range of 1 to 30; theKeyApart prints the upper
        // limit itself.
        QTest::newRow("no variants") << QStringList{"print", "--variants", "0", kSample, "out.pdf"}
                                     << 64 << "число вариантов «0»" << false;
        QTest::newRow("too many variants")
            << QStringList{"print", "--variants", "31", kSample, "out.pdf"} << 64 << "от 1 до 30"
            << false;
        // The seed must be an unsigned number, so the minus sign alone makes it a bad call.
        QTest::newRow("a seed that is not a number")
            << QStringList{"print", "--variants", "2", "--seed", "-1", kSample, "out.pdf"} << 64
            << "число перемешивания «-1»" << false;
        QTest::newRow("a missing picture folder")
            << QStringList{"print", "--pictures", "nowhere", kSample, "out.pdf"} << 64
            << "«nowhere» не найдена" << false;
        QTest::newRow("one file") << QStringList{"print", kSample} << 64 << "нужно 2 имени файла"
                                  << false;
        // The name is judged before anything is written: a good test printed to out.txt is still a
        // bad call.
        QTest::newRow("a PDF under another name")
            << QStringList{"print", kSample, "out.txt"} << 64
            << "vopralis-tool: ВЫХОД «out.txt» — не файл PDF: команда print пишет PDF, и имя "
               "ВЫХОДА должно кончаться на .pdf"
            << false;
        QTest::newRow("a key file under another name")
            << QStringList{"print", "--key-file", "key.txt", kSample, "out.pdf"} << 64
            << "vopralis-tool: КЛЮЧ «key.txt» — не файл PDF: ключ пишется в PDF, и имя файла "
               "ключа должно кончаться на .pdf"
            << false;
        // A test that does not exist counts as unusable input, 2, the same as a damaged one, and
        // not as a bad call.
        QTest::newRow("a missing test")
            << QStringList{"print", "missing.txt", "out.pdf"} << 2 << "missing.txt" << false;
        QTest::newRow("a damaged test")
            << QStringList{"print", damaged, "out.pdf"} << 2 << "повреждён" << false;
        QTest::newRow("an output in a missing folder")
            << QStringList{"print", kSample, "sub/out.pdf"} << 1 << "sub" << false;
        // The only row that leaves a PDF: missing pictures bring a warning and code 1, but the
        // sheets are printed all the same.
        QTest::newRow("pictures not found: a note and exit 1")
            << QStringList{"print", dataFile(QStringLiteral("files/sample.txt")), "out.pdf"} << 1
            << "sample.txt: предупреждение: " << true;
    }

    // The message may stand anywhere in standard error, so a row can name just the part that
    // matters, such as "от 1 до 30".
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const ToolRun run = runTool(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Compared in both directions: a refused call must leave no out.pdf, and the row with the
        // warning must have one.
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("out.pdf"))), written);
    }
};

QTEST_GUILESS_MAIN(TestCommandPrint)
#include "test_command_print.moc"
