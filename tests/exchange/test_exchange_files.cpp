/*
 * Checks how the exchange code meets files and raw bytes: exporting a test to a device or a path,
 * guessing a format from content, and refusing paths that cannot or must not be read. The export
 * tests share the twenty questions of smallTest and damage their own copy where they need wrong
 * ones. The guessing tests hand bytes from a row to a guesser and compare the answer.
 * GuessExchangeFormat names a format for any text in its rows, while GuessImportFormat may also
 * answer with nothing, which ReadImportSource turns into an error. The tests keep no state between
 * them.
 */
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <optional>

#include "document/scrambler.h"
#include "exchange/exchange_files.h"
#include "exchange/export_checks.h"
#include "exchange_test_support.h"
#include "pictures/picture_files.h"
#include "pictures/picture_probe.h"
#include "tests/document/document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// A test with nothing wrong in it: slots count from 1, and 1 + slot % 3 stays within the three
// answers (slot 1 gives 2, slot 2 gives 3, slot 3 gives 1). QuestionCount is set apart from the
// table.
TestDocument smallTest() {
    TestDocument doc;
    for (int slot = 1; slot <= 20; ++slot)
        doc.table.setSlot(slot, testQuestion(QStringLiteral("Вопрос %1").arg(slot),
                                             {"да", "нет", "не знаю"}, 1 + slot % 3));
    doc.QuestionCount = 20;
    return doc;
}

}  // namespace

class TestExchangeFiles : public QObject {
    Q_OBJECT
private slots:
    void failedWriteIsReported_data() { addFormatRows(); }
    // A write error has to come out as a false result with the reason in `error`; the format's
    // writer may not swallow it and report a finished export.
    void failedWriteIsReported() {
        QFETCH(ExchangeFormat, format);
        ExportRequest request;
        request.format = format;
        PictureFiles pictures;
        ExchangeReport report;
        QString error;
        FailingDevice device(100);
        QVERIFY(!ExportTestStream(device, smallTest(), request, pictures, report, &error));
        QCOMPARE(error, QStringLiteral("Нет места на устройстве"));
    }

    void failedSaveIsReportedAndASaveReplaces_data() { addFormatRows(); }
    // The failing save comes first and uses the same request, report and error as the one that
    // succeeds, so `done` must be 0 after the first and 20 after the second, not a sum or a
    // leftover.
    void failedSaveIsReportedAndASaveReplaces() {
        QFETCH(ExchangeFormat, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // No folder to save in: the save cannot start, and nothing else is touched.
        ExportRequest request;
        request.format = format;
        PictureFiles pictures;
        ExchangeReport report;
        QString error;
        QVERIFY(!ExportTestFile(dir.filePath("missing/out"), smallTest(), request, pictures, report,
                                &error));
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл")), qPrintable(error));
        QCOMPARE(report.done, 0);
        QVERIFY(ExportTestFile(path, smallTest(), request, pictures, report, &error));
        QCOMPARE(report.done, 20);
        QVERIFY(readAll(path) != "old");
    }

    // What the editor and the tool export: the test checked first, its wrong questions left
    // out with the checker's errors as the report's reasons.
    void checkedRequestLeavesOutTheCheckersErrors_data() { addFormatRows(); }
    // Slot 3 loses its right answer and slot 5 names a picture the empty temporary folder does not
    // hold. Moodle leaves out both, the other formats just slot 3, as the picture is of no concern
    // to them.
    void checkedRequestLeavesOutTheCheckersErrors() {
        QFETCH(ExchangeFormat, format);
        QTemporaryDir pictures;
        TestDocument doc = smallTest();
        doc.table.mutableSlot(3)->rightAnswer = 0;
        doc.table.mutableSlot(5)->picture = "missing.bmp";
        const ExportRequest request =
            CheckedExportRequest(doc, format, pictures.path(), PictureFolderProbe(pictures.path()));
        QCOMPARE(request.format, format);
        QCOMPARE(request.picturesFolder, pictures.path());
        // GIFT and Aiken carry no pictures: a missing one keeps no question out there.
        if (format != ExchangeFormat::Moodle) {
            QCOMPARE(request.excluded.keys(), (QList<int>{3}));
            QCOMPARE(request.excluded[3], QStringLiteral("не отмечен правильный ответ"));
            return;
        }
        QCOMPARE(request.excluded.keys(), (QList<int>{3, 5}));
        QCOMPARE(request.excluded[3], QStringLiteral("не отмечен правильный ответ"));
        QCOMPARE(request.excluded[5], QStringLiteral("рисунка «missing.bmp» нет в папке рисунков"));

        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        PictureFiles converter;
        ExchangeReport report;
        QString error;
        QVERIFY(ExportTestStream(out, doc, request, converter, report, &error));
        // 20 questions less the two excluded. The report must repeat the request's reasons word
        // for word, so the user reads the checker's own wording.
        QCOMPARE(report.done, 18);
        QCOMPARE(report.leftOut,
                 (QList<ReportEntry>{{3, request.excluded[3]}, {5, request.excluded[5]}}));
    }

    // The rows mark the edges of each rule. A GIFT file has a line that starts with :: or a closed
    // block with = or ~ in it; an Aiken key line outweighs such a block. Text that fits neither,
    // such as "q ::t:: x", is taken for Aiken.
    void formatIsGuessedFromTheFirstBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ExchangeFormat>("format");
        QTest::newRow("xml with bom")
            << QByteArray("\xEF\xBB\xBF  <?xml version=\"1.0\"?><quiz/>") << ExchangeFormat::Moodle;
        QTest::newRow("gift title") << QByteArray("::t::q{=a ~b}") << ExchangeFormat::Gift;
        QTest::newRow("gift without title")
            << QByteArray("// c\nВопрос {\n=да\n~нет\n}") << ExchangeFormat::Gift;
        QTest::newRow("aiken") << QByteArray("Q?\nA) a {x}\nB) b\nANSWER: A")
                               << ExchangeFormat::Aiken;
        QTest::newRow("aiken with a gift-like text")
            << QByteArray("x {=1 ~2}?\r\nA) :: 1\r\nB) 2\r\nanswer: B") << ExchangeFormat::Aiken;
        QTest::newRow("windows-1251 aiken")
            << *ToAnsi(QStringLiteral("Вопрос\r\nА) да\r\nБ) нет\r\nОТВЕТ: А"))
            << ExchangeFormat::Aiken;
        QTest::newRow("title after blank lines")
            << QByteArray("\n \t\r\n  ::t::q") << ExchangeFormat::Gift;
        QTest::newRow("title inside a line") << QByteArray("q ::t:: x") << ExchangeFormat::Aiken;
        QTest::newRow("title after a no-break space")
            << QByteArray("\xC2\xA0::t::q") << ExchangeFormat::Aiken;
        // White space, even a line end, may stand between the key word and its colon, but the word
        // must begin its line. A no-break space does not count as white space here, so the row
        // that has one before ANSWER stays GIFT.
        QTest::newRow("key with white space and a line end before the colon")
            << QByteArray("q {=a ~b}\n  answer\t\r\n : A") << ExchangeFormat::Aiken;
        QTest::newRow("key in lower case cyrillic")
            << QByteArray("q {=a ~b}\nОтвет: А") << ExchangeFormat::Aiken;
        QTest::newRow("key inside a line")
            << QByteArray("q {=a ~b}\nthe answer: A") << ExchangeFormat::Gift;
        QTest::newRow("key word without its colon")
            << QByteArray("q {=a ~b}\nANSWERS: A") << ExchangeFormat::Gift;
        QTest::newRow("key after a no-break space")
            << QByteArray("q {=a ~b}\n\xC2\xA0ANSWER: A") << ExchangeFormat::Gift;
        // The = stands outside both blocks, so neither block makes this GIFT; the next two rows
        // fail in the same way, one for a ~ after the close, one for a block that does not end.
        QTest::newRow("equals between blocks") << QByteArray("{a} = {b}") << ExchangeFormat::Aiken;
        QTest::newRow("tilde after a closed block") << QByteArray("{a}~}") << ExchangeFormat::Aiken;
        QTest::newRow("block never closed") << QByteArray("q { a = b") << ExchangeFormat::Aiken;
        // A second opening brace does not spoil the open block, and in the row below a close
        // without an opening is passed over, so the block after it still counts.
        QTest::newRow("brace inside a block") << QByteArray("{{=}") << ExchangeFormat::Gift;
        QTest::newRow("block after a stray close") << QByteArray("=}{~}") << ExchangeFormat::Gift;
    }
    void formatIsGuessedFromTheFirstBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(ExchangeFormat, format);
        QCOMPARE(GuessExchangeFormat(bytes), format);
    }

    // What an import takes a file for, by its content alone: a test of ours by its header line
    // (plain, or coded), whatever its name; nothing when no format fits.
    void importFormatIsGuessedFromTheContent_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<ImportFormat>>("format");
        // The record by itself looks like GIFT, so the header decides: with five numbers before it
        // the file is a plain test, with four it falls back to GIFT.
        const QByteArray record = "Q {=a ~b}\r\n*a\r\nb\r\n\r\n\r\n\r\n\r\n";
        QTest::newRow("plain test")
            << "10 45 90 75 60\r\n" + record << std::optional(ImportFormat::PlainTest);
        // Header and question are coded line by line and the line ends stay as they are, which
        // lets the guesser find the end of the header.
        QTest::newRow("coded test") << Cod("10 45 90 75 60") + "\r\n" + Cod("Q") + "\r\n"
                                    << std::optional(ImportFormat::CodedTest);
        QTest::newRow("header alone")
            << QByteArray("1 2 3 4 5") << std::optional(ImportFormat::PlainTest);
        QTest::newRow("four numbers")
            << "1 2 3 4\r\n" + record << std::optional(ImportFormat::Gift);
        QTest::newRow("moodle") << QByteArray("<quiz/>") << std::optional(ImportFormat::Moodle);
        // Seven characters of two bytes each make 14. The length must be given, because the text
        // starts with a zero byte and QByteArray would otherwise take it for empty.
        QTest::newRow("utf-16 xml without a mark")
            << QByteArray("\0<\0q\0u\0i\0z\0/\0>", 14) << std::optional(ImportFormat::Moodle);
        QTest::newRow("aiken") << QByteArray("Q\nA) a\nB) b\nANSWER: A")
                               << std::optional(ImportFormat::Aiken);
        QTest::newRow("text of no format")
            << *ToAnsi(QStringLiteral("Природоведение\r\nЧто такое лес?\r\n"))
            << std::optional<ImportFormat>();
        QTest::newRow("a picture")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << std::optional<ImportFormat>();
        QTest::newRow("empty") << QByteArray() << std::optional<ImportFormat>();
    }
    void importFormatIsGuessedFromTheContent() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<ImportFormat>, format);
        QCOMPARE(GuessImportFormat(bytes), format);
    }

    // std::nullopt leaves the format to be guessed from the content. The text has no key, block,
    // title or header, so the guess is empty and the read must fail with this message.
    void noFormatFitsIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Природоведение.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*ToAnsi(QStringLiteral("Что такое лес?\r\nЭто много деревьев.\r\n")));
        file.close();
        QString error;
        QVERIFY(!ReadImportSource(path, std::nullopt, &error));
        QCOMPARE(error, QStringLiteral("формат файла не распознан: это не Moodle XML, не GIFT, "
                                       "не Aiken и не файл теста"));
    }

    // A megabyte made to try a pattern at every position is guessed in one pass: within a
    // limit far above a pass's milliseconds and far below the minutes of a quadratic search.
    void hostileTextIsGuessedInOnePass_data() {
        // Each row repeats the start of a match that is not completed, so a search that began anew
        // at each position would run far ahead every time. "{=" repeated 1 << 19 times is
        // 1,048,576 bytes.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ExchangeFormat>("format");
        QTest::newRow("open and equals")
            << QByteArray("{=").repeated(1 << 19) << ExchangeFormat::Aiken;
        QTest::newRow("line ends, then a colon")
            << QByteArray(1 << 20, '\n') + ':' << ExchangeFormat::Aiken;
        QTest::newRow("key words without a colon")
            << QByteArray("\nANSWER").repeated(1 << 17) << ExchangeFormat::Aiken;
    }
    void hostileTextIsGuessedInOnePass() {
        QFETCH(QByteArray, bytes);
        QFETCH(ExchangeFormat, format);
        std::optional<ExchangeFormat> guessed;
        // The guess runs in a thread of its own so that the wait can have a deadline. `guessed` is
        // read after wait() has returned true, when the thread no longer writes to it.
        std::unique_ptr<QThread> guess(
            QThread::create([&] { guessed = GuessExchangeFormat(bytes); }));
        guess->start();
        if (!guess->wait(QDeadlineTimer(30000))) {
            // The running guess cannot be stopped: the test ends here.
            qCritical("FAIL: the guess took more than 30 s");
            // _Exit leaves without running destructors: the thread is still using `bytes` and
            // `guessed`, which live on this stack.
            std::_Exit(1);
        }
        QCOMPARE(guessed, format);
    }

    void missingFileNamesTheReason() {
        PictureFiles pictures;
        QString error;
        QVERIFY(!ImportQuestionsFile(QStringLiteral("/nonexistent/q.xml"), ExchangeFormat::Moodle,
                                     pictures, {}, &error));
        QVERIFY(!error.isEmpty());
    }

    // Only a regular file is read: a FIFO with no writer is refused at once, not waited on.
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    // Opening a FIFO for reading would normally block until a writer comes, so the kind of file
    // has to be settled without such a wait. The reader and the import must refuse it with the
    // same words.
    void onlyARegularFileIsRead() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("q.xml");
        if (kind == u"fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir(dir.path()).mkdir("q.xml"));
        QString error;
        QVERIFY(!ReadExchangeFile(path, &error));
        QCOMPARE(error, QStringLiteral("это не обычный файл"));
        PictureFiles pictures;
        // Cleared so that the second comparison cannot pass on the message left by the first call.
        error.clear();
        QVERIFY(!ImportQuestionsFile(path, ExchangeFormat::Gift, pictures, {}, &error));
        QCOMPARE(error, QStringLiteral("это не обычный файл"));
    }

    // One byte more than 64 MiB: 67108864 + 1 = 67108865. The message gives both numbers, the size
    // found and the limit.
    void aFileOverTheLimitIsNotRead() {
        QTemporaryDir dir;
        QFile file(dir.filePath("q.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(64LL * 1024 * 1024 + 1));  // sparse: no disk is filled
        file.close();
        QString error;
        QVERIFY(!ReadExchangeFile(file.fileName(), &error));
        QCOMPARE(error, QStringLiteral("файл слишком велик (67108865 байт, а файл обмена читается "
                                       "не больше 67108864 байт)"));
    }
};

QTEST_MAIN(TestExchangeFiles)
#include "test_exchange_files.moc"
