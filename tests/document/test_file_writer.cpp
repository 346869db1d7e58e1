/*
 * Checks how a TestDocument becomes the bytes of a test file, from a single line up to a save on
 * disk. The helpers build a document with fixed settings and plant or read files; the slots
 * compare the writer's output with exact bytes. The first slots stay in memory, going through
 * writeTestBytes and EncodeTestLine. Later ones send the stream to devices that run out of space,
 * and the last ones save by path with WriteTestFile, then look at the folder, the old file and
 * Modified. Qt Test runs a slot once per row of its twin ending in _data, so a new case is usually
 * just a new row.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "document/line_encoder.h"
#include "document_test_support.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>

#include <csignal>
#endif

using namespace vopralis;
using namespace vopralis::testing;

// The settings are fixed because the expected bytes below spell them out as the header "10 45 90
// 75 60". Slots count from 1 while the list counts from 0, hence i + 1.
static TestDocument document(const QList<Question>& questions) {
    TestDocument doc;
    doc.settings.AskCount = 10;
    doc.settings.TestTime = 45;
    doc.settings.Grade5Percent = 90;
    doc.settings.Grade4Percent = 75;
    doc.settings.Grade3Percent = 60;
    for (int i = 0; i < questions.size(); ++i) doc.table.setSlot(i + 1, questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(questions.size());
    return doc;
}

// An unreadable file gives a marker instead of an empty array, so a failed open can't be mistaken
// for an empty file in a comparison.
static QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

static bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class FileWriterTests : public QObject {
    Q_OBJECT
private slots:
    // A question takes seven lines: the text, five answers and the picture. Each line is written
    // even when it is empty, so a reader can count lines, and a star in front marks the correct
    // answer.
    void writesPlainBytes_data() {
        QTest::addColumn<QList<Question>>("questions");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray header = "10 45 90 75 60\r\n";
        QTest::newRow("no questions") << QList<Question>{} << header;
        QTest::newRow("star on the correct answer")
            << QList{makeQuestion("Q", {"a", "b", "c", "d", "e"}, 2, "p.bmp")}
            << header + "Q\r\na\r\n*b\r\nc\r\nd\r\ne\r\np.bmp\r\n";
        // Four empty answers still take four lines, and the missing picture leaves the last line
        // empty.
        QTest::newRow("star on the fifth") << QList{makeQuestion("Q", {"", "", "", "", "e"}, 5)}
                                           << header + "Q\r\n\r\n\r\n\r\n\r\n*e\r\n\r\n";
        QTest::newRow("no correct answer, no star")
            << QList{makeQuestion("Q", {"a", "b", "c", "d", "e"}, 0)}
            << header + "Q\r\na\r\nb\r\nc\r\nd\r\ne\r\n\r\n";
        // This row and the next hold the boundary for picture names: "a.b" has 3 characters and
        // leaves an empty line, "ab.c" has 4 and is written.
        QTest::newRow("picture of 3 characters is not written")
            << QList{makeQuestion("Q", {}, 0, "a.b")} << header + "Q\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        QTest::newRow("picture of 4 characters is written")
            << QList{makeQuestion("Q", {}, 0, "ab.c")}
            << header + "Q\r\n\r\n\r\n\r\n\r\n\r\nab.c\r\n";
        // The correct answer gets its mark and nothing else: "*b" becomes "**b", with no space put
        // in, because the first star is already the mark.
        QTest::newRow("star of the correct answer before its own star")
            << QList{makeQuestion("Q", {"a", "*b", "c", "d", "e"}, 2)}
            << header + "Q\r\na\r\n**b\r\nc\r\nd\r\ne\r\n\r\n";
        // Written as it is, "*d" would take the mark from the correct first answer.
        QTest::newRow("other answers beginning with a star get a space")
            << QList{makeQuestion("Q", {"a", "b", "c", "*d", "**e"}, 1)}
            << header + "Q\r\n*a\r\nb\r\nc\r\n *d\r\n **e\r\n\r\n";
        // The space protects answers only. The question "*Q" goes out unchanged, while the answer
        // "*" becomes " *", since with rightAnswer 0 a bare star would mark it as correct.
        QTest::newRow("starred text without a correct answer")
            << QList{makeQuestion("*Q", {"*", "", "", "", ""}, 0)}
            << header + "*Q\r\n *\r\n\r\n\r\n\r\n\r\n\r\n";
        // CR LF, a lone CR and a lone LF each give one space. The break at the end of "a\n" is
        // replaced too, not trimmed, which leaves "*a ".
        QTest::newRow("line breaks become spaces")
            << QList{makeQuestion("one\r\ntwo\rthree\nfour", {"a\n", "", "", "", ""}, 1)}
            << header + "one two three four\r\n*a \r\n\r\n\r\n\r\n\r\n\r\n";
        // The literal is split after \x1a because a hex escape takes every hex digit that follows,
        // and "b" is one.
        QTest::newRow("Ctrl-Z becomes a space") << QList{makeQuestion("a\x1a"
                                                                      "b",
                                                                      {}, 0)}
                                                << header + "a b\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        // The lengths 2 and 4 are given explicitly because a NUL would otherwise end the literal
        // early.
        QTest::newRow("NUL and high bytes kept")
            << QList{makeQuestion(QByteArray("\0\xff", 2), {}, 0)}
            << header + QByteArray("\0\xff\r\n", 4) + "\r\n\r\n\r\n\r\n\r\n\r\n";
    }
    void writesPlainBytes() {
        QFETCH(QList<Question>, questions);
        QFETCH(QByteArray, bytes);
        QCOMPARE(writeTestBytes(document(questions), TestFileVariant::Plain), bytes);
    }

    // Scrambling changes the lines, never the CR LF after them.
    void scrambledLinesOfTheSameTest() {
        const TestDocument doc = document({makeQuestion(
            "\xc2\xee\xef\xf0\xee\xf1", {"a", "b", "c", "d", "\xff\xff"}, 4, "pic.jpg")});
        // Splitting at LF works for both variants only because an encoded line contains no LF of
        // its own.
        const QList<QByteArray> plain = writeTestBytes(doc, TestFileVariant::Plain).split('\n');
        const QList<QByteArray> scrambled =
            writeTestBytes(doc, TestFileVariant::Scrambled).split('\n');
        QCOMPARE(scrambled.size(), plain.size());
        // Eight lines, the header and seven for the question, plus the empty piece that split
        // leaves after the last LF.
        QCOMPARE(scrambled.size(), 9);
        // Stops before that empty piece, which has no CR to check. Starting at 0 includes the
        // settings line, so the header is scrambled as well.
        for (qsizetype i = 0; i < plain.size() - 1; ++i) {
            QVERIFY(plain[i].endsWith('\r'));
            // The CR is taken off before Cod and put back after it, as the line end is not part of
            // the scrambled text.
            QCOMPARE(scrambled[i], Cod(plain[i].chopped(1)) + '\r');
        }
    }

    // Grades are bytes that must be printed as unsigned numbers, neither as characters nor as
    // negative values: 255 and 128 stay as they are, while TestTime keeps its sign. Grade4Percent
    // is not set here and comes out as 0.
    void writesSettingsAsNumbers() {
        TestDocument doc;
        doc.settings.AskCount = 44;
        doc.settings.TestTime = -1;
        doc.settings.Grade5Percent = 255;
        doc.settings.Grade3Percent = 128;
        QCOMPARE(writeTestBytes(doc, TestFileVariant::Plain), QByteArray("44 -1 255 0 128\r\n"));
    }

    // Slot 2 stays filled when the count drops to 1, so this shows that QuestionCount, and not the
    // contents of the table, decides how many questions are written.
    void writesOnlyTheCountedSlots() {
        TestDocument doc = document({makeQuestion("one", {}, 0), makeQuestion("two", {}, 0)});
        doc.QuestionCount = 1;
        QVERIFY(!writeTestBytes(doc, TestFileVariant::Plain).contains("two"));
    }

    void encodesLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TestFileVariant>("variant");
        QTest::addColumn<QByteArray>("line");
        const auto plain = TestFileVariant::Plain;
        const auto scrambled = TestFileVariant::Scrambled;
        QTest::newRow("CR LF is one break") << QByteArray("a\r\nb") << plain << QByteArray("a b");
        // Only CR followed by LF counts as a pair. In the reverse order each byte is a break of
        // its own and gives its own space.
        QTest::newRow("LF CR are two breaks")
            << QByteArray("a\n\rb") << plain << QByteArray("a  b");
        // The first CR stands alone and the second pairs with the LF, so three bytes become two
        // spaces.
        QTest::newRow("CR CR LF are two breaks")
            << QByteArray("a\r\r\nb") << plain << QByteArray("a  b");
        QTest::newRow("break at both ends") << QByteArray("\nx\r") << plain << QByteArray(" x ");
        QTest::newRow("plain Ctrl-Z") << QByteArray("\x1a\x1a") << plain << QByteArray("  ");
        // A Ctrl-Z in the text is scrambled like other bytes here, whereas the plain variant turns
        // it into a space.
        QTest::newRow("scrambled Ctrl-Z is harmless")
            << QByteArray("a\x1a") << scrambled << Cod("a\x1a");
        // 5+K1, 8+K2, 4+K3 and 22+K4 would scramble to LF, LF, CR and Ctrl-Z.
        QTest::newRow("scrambled bytes that would end a line") << QByteArray(
                                                                      "\x05\x08\x04\x16"
                                                                      "ab")
                                                               << scrambled << Cod("    ab");
        // The four bytes of the row above, each moved to another position: 22 goes from fourth to
        // first, and 5, 8 and 4 one place on. Each now meets a different key, so none of them is
        // replaced. The replacement depends on byte and position together.
        QTest::newRow("the same bytes elsewhere are kept")
            << QByteArray("\x16\x05\x08\x04") << scrambled << Cod("\x16\x05\x08\x04");
        // Breaks are turned into spaces before scrambling, so the expected line is Cod of "a b".
        QTest::newRow("scrambled line breaks") << QByteArray("a\r\nb") << scrambled << Cod("a b");
    }
    void encodesLines() {
        QFETCH(QByteArray, text);
        QFETCH(TestFileVariant, variant);
        QFETCH(QByteArray, line);
        const QByteArray encoded = EncodeTestLine(text, variant);
        QCOMPARE(encoded, line);
        QVERIFY(!encoded.contains('\n') && !encoded.contains('\r'));
        if (variant == TestFileVariant::Plain) QVERIFY(!encoded.contains('\x1a'));
    }

    // Every control byte at every position of the period stays inside its record.
    void everyControlByteKeepsTheRecord_data() {
        QTest::addColumn<TestFileVariant>("variant");
        QTest::newRow("plain") << TestFileVariant::Plain;
        QTest::newRow("scrambled") << TestFileVariant::Scrambled;
    }
    void everyControlByteKeepsTheRecord() {
        QFETCH(TestFileVariant, variant);
        QByteArray text;
        // Gives six runs of the bytes 0 to 31, each after 0 to 5 filler characters, 207 bytes in
        // all. LF and CR are never neighbours in a run, so no two bytes merge into one space.
        for (int shift = 0; shift < 6; ++shift) {
            text.append(QByteArray(shift, 'x'));
            for (int b = 0; b < 32; ++b) text.append(static_cast<char>(b));
        }
        // The second answer is correct but empty, so its line holds the star alone. The same text
        // also serves as question, first and fifth answer and picture, which puts control bytes
        // into different lines of the record.
        const TestDocument doc =
            document({makeQuestion(text, {text, "", "b*", "", text}, 2, text)});
        const ReadOutcome read = readTestBytes(writeTestBytes(doc, variant), variant);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.count, 1);
        // One escaped line break or early Ctrl-Z would shift or cut the lines after it, and the
        // count, the mark or the third answer would come back wrong.
        QCOMPARE(read.table.slot(1).rightAnswer, 2);
        QCOMPARE(read.table.slot(1).answers[2], QByteArray("b*"));
        // Sizes are compared, not contents, since the writer replaces some bytes with spaces. Each
        // replacement is one for one here, so the 207 bytes must survive.
        QCOMPARE(read.table.slot(1).question.size(), text.size());
    }

    // Every possible point of a full disk: the stream says so, with the device's reason.
    void failingDeviceIsReported_data() {
        QTest::addColumn<TestFileVariant>("variant");
        QTest::newRow("plain") << TestFileVariant::Plain;
        QTest::newRow("scrambled") << TestFileVariant::Scrambled;
    }
    void failingDeviceIsReported() {
        QFETCH(TestFileVariant, variant);
        const TestDocument doc =
            document({makeQuestion("Q", {"a", "b"}, 1, "p.bmp"), makeQuestion("R", {}, 0)});
        const QByteArray full = writeTestBytes(doc, variant);
        // Stops one short of the full size: with room for all but the last byte the write must
        // still fail. The device created after the loop has exactly enough room and must succeed.
        for (qint64 capacity = 0; capacity < full.size(); ++capacity) {
            FailingDevice device(capacity);
            QString error;
            QVERIFY2(!WriteTestStream(device, doc, variant, &error),
                     qPrintable(QString::number(capacity)));
            QCOMPARE(error, QStringLiteral("Ошибка записи: Нет места на устройстве"));
        }
        FailingDevice roomy(full.size());
        QString error;
        QVERIFY(WriteTestStream(roomy, doc, variant, &error));
        QCOMPARE(roomy.written(), full);
    }

    // QFile buffers: the full disk shows only when the bytes are pushed out.
    void fullDiskFileIsReported() {
        QFile full(QStringLiteral("/dev/full"));
        // Where this device exists it opens normally and then refuses data as a full disk would,
        // so the error has to come from the write itself.
        if (!full.open(QIODevice::WriteOnly)) QSKIP("no /dev/full here");
        QString error;
        QVERIFY(!WriteTestStream(full, document({makeQuestion("Q", {}, 0)}), TestFileVariant::Plain,
                                 &error));
        // Only the prefix is compared, as the reason after it is the system's own text.
        QVERIFY2(error.startsWith(QStringLiteral("Ошибка записи: ")), qPrintable(error));
    }

    void savesAndClearsModified_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TestFileVariant>("variant");
        QTest::newRow("txt") << QStringLiteral("test.txt") << TestFileVariant::Plain;
        // The extension is matched by case: "test.txt" is saved plain, but "test.TXT" is scrambled
        // like a name with any other ending or none.
        QTest::newRow("TXT") << QStringLiteral("test.TXT") << TestFileVariant::Scrambled;
        QTest::newRow("dat") << QStringLiteral("test.dat") << TestFileVariant::Scrambled;
        QTest::newRow("no extension") << QStringLiteral("test") << TestFileVariant::Scrambled;
    }
    void savesAndClearsModified() {
        QFETCH(QString, name);
        QFETCH(TestFileVariant, variant);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The old file has 46 bytes and the new test 33, so a save that overwrote without
        // replacing would leave a tail and fail the comparison below.
        QVERIFY(writeFile(path, "old content that is longer than the new test\r\n"));
        TestDocument doc = document({makeQuestion("Q", {"a"}, 1)});
        doc.Modified = true;
        QString error;
        QVERIFY2(WriteTestFile(doc, path, &error), qPrintable(error));
        QVERIFY(!doc.Modified);
        QCOMPARE(fileBytes(path), writeTestBytes(doc, variant));
        // The saved file must be the only one listed, so a helper file left by the save would show
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    }

    // Saving where no file can be created: nothing is made, the message names the file.
    void unwritableTargetIsReported_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("folder does not exist") << QStringLiteral("missing/test.dat");
        QTest::newRow("target is a folder") << QStringLiteral("folder");
    }
    void unwritableTargetIsReported() {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        // Made for both rows, so that one check of the folder's contents at the end fits either
        // case.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(relativePath);
        TestDocument doc = document({makeQuestion("Q", {}, 0)});
        doc.Modified = true;
        QString error;
        QVERIFY(!WriteTestFile(doc, path, &error));
        // Modified may be cleared only by a successful save; otherwise the unsaved changes would
        // look saved.
        QVERIFY(doc.Modified);
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ")
                                      .arg(QDir::toNativeSeparators(path))),
                 qPrintable(error));
        // The fixed part of the message is 30 characters long without the path, so anything longer
        // proves that a reason follows the colon.
        QVERIFY(error.size() > QDir::toNativeSeparators(path).size() + 30);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("folder")});
    }

    // A test larger than any reader takes is not written, and the old file stays; one at the
    // limit is written and opens again.
    void testOverTheReadersLimitIsNotWritten_data() {
        QTest::addColumn<qint64>("overLimit");
        QTest::newRow("one byte under") << qint64(-1);
        QTest::newRow("at the limit") << qint64(0);
        QTest::newRow("one byte over") << qint64(1);
    }
    void testOverTheReadersLimitIsNotWritten() {
        QFETCH(qint64, overLimit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.dat"));
        const QByteArray old =
            writeTestBytes(document({makeQuestion("old", {}, 0)}), TestFileVariant::Scrambled);
        QVERIFY(writeFile(path, old));
        // One long question, lengthened to give the file the size wanted.
        TestDocument doc = document({makeQuestion("q", {"a"}, 1)});
        const qint64 base = writeTestBytes(doc, TestFileVariant::Scrambled).size();
        const qint64 size = MaxTestFileBytes + overLimit;
        // The base file has 33 bytes with a question of one character. At the limit of 16777216
        // the question needs 1 + 16777216 - 33 = 16777184 characters, and the file then has
        // exactly the size wanted.
        doc.table.mutableSlot(1)->question = QByteArray(1 + size - base, 'q');
        doc.Modified = true;
        QString error;
        const bool written = WriteTestFile(doc, path, &error);
        // Checked before the cases part, because neither a written nor a refused save may leave a
        // second file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("test.dat")});
        // The limit itself is still allowed: 0 and -1 must be written and read back, and only +1
        // is refused.
        if (overLimit <= 0) {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(QFileInfo(path).size(), size);
            TestFileError readError;
            QVERIFY2(ReadTestFile(path, &readError), qPrintable(readError.message));
            return;
        }
        QVERIFY(!written);
        QVERIFY(doc.Modified);
        QCOMPARE(error, QStringLiteral("Не удалось сохранить файл «%1»: тест вышел бы слишком "
                                       "велик (16777217 байт, а тест не бывает больше 16777216 "
                                       "байт), и открыть его было бы нельзя")
                            .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(fileBytes(path), old);
    }

#ifdef Q_OS_LINUX
    // A disk that fills up in the middle of a save (a file size limit works for root too):
    // the test saved before stays byte for byte, no temporary file is left, Modified stays.
    void failedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.dat"));
        const QByteArray old =
            writeTestBytes(document({makeQuestion("old", {}, 0)}), TestFileVariant::Scrambled);
        QVERIFY(writeFile(path, old));
        TestDocument doc = document({makeQuestion(QByteArray(200000, 'q'), {}, 0)});
        doc.Modified = true;

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit is lowered, so the process may raise it again afterwards. The
        // question of 200000 bytes goes well past 4096.
        small.rlim_cur = 4096;
        // Must come before the limit is set: by default SIGXFSZ ends the process, while with the
        // signal ignored the write fails with an error that can be reported.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool saved_ok = WriteTestFile(doc, path, &error);
        // Limit and handler are restored before any check of the result. A failing QVERIFY returns
        // at once and would leave the small limit in force for the rest of the run.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved_ok);
        QVERIFY(doc.Modified);
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ").arg(path)),
                 qPrintable(error));
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("test.dat")});
    }
#endif
};

QTEST_GUILESS_MAIN(FileWriterTests)
#include "test_file_writer.moc"
