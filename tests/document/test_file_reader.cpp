/*
 * Checks how the bytes of a test file become settings, a question table and a count. Tests of the
 * result pass bytes or a fixture through readTestBytes; tests of failure drive TestFileReader
 * directly, ReadTestHeader first and ReadTestRecords after it, since both advance through the same
 * device. There the caller's variables are preset, so that a failed stage can be seen to leave
 * them alone. The last tests cover ReadTestFile, which picks the variant from the file name, and
 * TakeOverTest, which puts a read test into the editor's document.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

// QTest columns hold their values as QVariant, which needs the type known to the meta-type system;
// the QList<Question> column builds on it.
Q_DECLARE_METATYPE(Question)

static const QByteArray Header = "1 2 3 4 5\r\n";

static QByteArray record(const QByteArray& q, const std::array<QByteArray, 5>& answers,
                         const QByteArray& picture) {
    QByteArray r = q + "\r\n";
    for (const QByteArray& a : answers) r += a + "\r\n";
    return r + picture + "\r\n";
}

static QByteArray fixture(const QString& name) {
    // Opened without QIODevice::Text, because the CR LF pairs under test must arrive unchanged. A
    // missing fixture ends the run through qFatal; empty bytes would let rows that expect a
    // damaged header pass for the wrong reason.
    QFile file(QStringLiteral(VOPRALIS_TEST_DATA "/files/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

static QByteArray manyRecords(int count) {
    QByteArray bytes = Header;
    for (int i = 1; i <= count; ++i)
        bytes += record("Q" + QByteArray::number(i), {"*a", "b", "c", "d", "e"}, "");
    return bytes;
}

class FileReaderTests : public QObject {
    Q_OBJECT
private slots:
    void readsRecords_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QList<Question>>("questions");
        const std::array<QByteArray, 5> none{};
        QTest::newRow("header only") << QByteArray() << QList<Question>{};
        QTest::newRow("star marks the answer")
            << record("Q", {"a", "b", "*c", "d", "e"}, "p.bmp")
            << QList{makeQuestion("Q", {"a", "b", "c", "d", "e"}, 3, "p.bmp")};
        QTest::newRow("no star") << record("Q", {"a", "b", "c", "d", "e"}, "")
                                 << QList{makeQuestion("Q", {"a", "b", "c", "d", "e"}, 0)};
        QTest::newRow("only the first star is taken")
            << record("Q", {"**x", "b", "c", "d", "e"}, "")
            << QList{makeQuestion("Q", {"*x", "b", "c", "d", "e"}, 1)};
        // Both marks are stripped from the text, but a later one overrides an earlier one, so
        // stars on answers 1 and 3 give 3.
        QTest::newRow("last starred line wins")
            << record("Q", {"*a", "b", "*c", "d", "e"}, "")
            << QList{makeQuestion("Q", {"a", "b", "c", "d", "e"}, 3)};
        QTest::newRow("star not first")
            << record("Q", {"a*", " *b", "c", "d", "e"}, "")
            << QList{makeQuestion("Q", {"a*", " *b", "c", "d", "e"}, 0)};
        QTest::newRow("lone star on the fifth")
            << record("Q", {"", "", "", "", "*"}, "") << QList{makeQuestion("Q", none, 5)};
        QTest::newRow("empty answers are no damage")
            << record("", none, "") << QList{makeQuestion("", none, 0)};
        QTest::newRow("short picture name kept as read")
            << record("Q", none, "abc") << QList{makeQuestion("Q", none, 0, "abc")};
        // The end of the data inside a record is accepted: the absent lines read as empty and the
        // question still counts.
        QTest::newRow("record cut short")
            << QByteArray("Q\r\n*a") << QList{makeQuestion("Q", {"a", "", "", "", ""}, 1)};
        // A line after a complete record starts a new one even when it is blank, so the count is
        // 2. The same rule turns a blank line after 100 records into an overflow.
        QTest::newRow("blank line after the last record is a question")
            << record("Q", none, "") + "\r\n"
            << QList{makeQuestion("Q", none, 0), makeQuestion("", none, 0)};
        QTest::newRow("last line without CR LF")
            << record("Q", none, "").chopped(2) << QList{makeQuestion("Q", none, 0)};
        QTest::newRow("Ctrl-Z between records")
            << record("Q", none, "") + "\x1a" + record("R", none, "")
            << QList{makeQuestion("Q", none, 0)};
        // Ctrl-Z ends the file. Text before it on the same line is kept, and the starred line
        // after it is lost, hence answer "a" and no right answer. The literal is split because b
        // is a hex digit and would be absorbed into the escape.
        QTest::newRow("Ctrl-Z inside a record")
            << QByteArray(
                   "Q\r\na\x1a"
                   "b\r\n*c\r\n")
            << QList{makeQuestion("Q", {"a", "", "", "", ""}, 0)};
        // Lengths are passed explicitly, since QByteArray built from a bare char pointer stops at
        // the first NUL. The star is stripped in front of a NUL too, leaving an answer of one
        // byte.
        QTest::newRow("NUL bytes kept")
            << record(QByteArray("\0Q", 2), {QByteArray("*\0", 2), "", "", "", ""},
                      QByteArray("\0", 1))
            << QList{makeQuestion(QByteArray("\0Q", 2), {QByteArray("\0", 1), "", "", "", ""}, 1,
                                  QByteArray("\0", 1))};
    }
    void readsRecords() {
        QFETCH(QByteArray, records);
        QFETCH(QList<Question>, questions);
        const ReadOutcome read = readTestBytes(Header + records, TestFileVariant::Plain);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.count, questions.size());
        // Slots count from 1, the list from 0. Going on to MaxQuestions also proves that the slots
        // beyond the count hold an empty Question.
        for (int slot = 1; slot <= MaxQuestions; ++slot)
            QCOMPARE(read.table.slot(slot),
                     slot <= questions.size() ? questions[slot - 1] : Question{});
    }

    // Both variants of one test, and the variant taken from each file's name.
    void readsSampleFixtures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("sample.txt");
        QTest::newRow("scrambled") << QStringLiteral("sample.dat");
    }
    void readsSampleFixtures() {
        QFETCH(QString, name);
        // Both rows share the expectations below, so the scrambled file must unscramble to the
        // same test as the plain one.
        const ReadOutcome read = readTestBytes(fixture(name), VariantForFileName(name));
        QVERIFY2(read.ok, qPrintable(read.error));
        TestSettings expected;
        expected.AskCount = 10;
        expected.TestTime = 45;
        expected.Grade5Percent = 90;
        expected.Grade4Percent = 75;
        expected.Grade3Percent = 60;
        QCOMPARE(read.settings, expected);
        QCOMPARE(read.count, 2);
        QCOMPARE(
            read.table.slot(1),
            makeQuestion("\xd1\xf2\xee\xeb\xe8\xf6\xe0 \xd0\xee\xf1\xf1\xe8\xe8?",
                         {"\xcc\xee\xf1\xea\xe2\xe0", "\xca\xe8\xe5\xe2", "\xcc\xe8\xed\xf1\xea",
                          "\xd0\xe8\xe3\xe0", "\xd2\xe0\xeb\xeb\xe8\xed"},
                         1, "map.bmp"));
        // In the scrambled file this answer is six NUL bytes.
        QCOMPARE(read.table.slot(2).answers[3], QByteArray("\xfb\xfe\xf7\xfc\xf9\xfd"));
        QCOMPARE(read.table.slot(2).rightAnswer, 5);
        QCOMPARE(read.table.slot(2).picture, QByteArray());
    }

    void scrambledFileHoldsNulBytes() {
        // Looks at the raw fixture with no reader involved. It shows that the answer compared in
        // the sample test really comes from a line ending in NUL bytes, which a reader working
        // with C strings would cut.
        QVERIFY(fixture("sample.dat").contains(QByteArray(6, '\0') + "\r\n"));
    }

    void readsLineEndFixtures() {
        const ReadOutcome mixed =
            readTestBytes(fixture("mixed_line_ends.txt"), TestFileVariant::Plain);
        QVERIFY2(mixed.ok, qPrintable(mixed.error));
        QCOMPARE(mixed.count, 1);
        QCOMPARE(mixed.table.slot(1), makeQuestion("Q", {"AB", "C", "D", "E", "F"}, 2, "pic1.png"));

        const ReadOutcome cut = readTestBytes(fixture("ctrl_z.txt"), TestFileVariant::Plain);
        QVERIFY2(cut.ok, qPrintable(cut.error));
        QCOMPARE(cut.count, 2);
        QCOMPARE(cut.table.slot(2), makeQuestion("Q2", {"A1", "A2", "", "", ""}, 0));

        const ReadOutcome nul = readTestBytes(fixture("nul_bytes.txt"), TestFileVariant::Plain);
        QVERIFY2(nul.ok, qPrintable(nul.error));
        QCOMPARE(nul.table.slot(1),
                 makeQuestion(QByteArray("Q\0uestion", 9),
                              {QByteArray("\0", 1), QByteArray("\0A", 2), "", "", ""}, 2,
                              QByteArray("a\0b.jpg", 7)));

        const ReadOutcome headerOnly =
            readTestBytes(fixture("header_only.txt"), TestFileVariant::Plain);
        QVERIFY(headerOnly.ok);
        QCOMPARE(headerOnly.count, 0);
    }

    // Found by fuzzing: answers beginning with several stars. Saving must not move a correct
    // answer, and after one save the test no longer changes.
    void leadingStarsSurviveSaving() {
        const ReadOutcome read =
            readTestBytes(fixture("fuzz_leading_stars.txt"), TestFileVariant::Plain);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.count, 91);
        QCOMPARE(read.table.slot(73).answers[0], QByteArray(17, '*') + "Q82");
        QCOMPARE(read.table.slot(73).rightAnswer, 2);
        TestDocument doc;
        doc.settings = read.settings;
        doc.table = read.table;
        doc.QuestionCount = read.count;
        const QByteArray saved = writeTestBytes(doc, TestFileVariant::Plain);
        const ReadOutcome again = readTestBytes(saved, TestFileVariant::Plain);
        QCOMPARE(again.count, read.count);
        for (int slot = 1; slot <= read.count; ++slot)
            QCOMPARE(again.table.slot(slot).rightAnswer, read.table.slot(slot).rightAnswer);
        // The saved answer has gained a space in front. Without it the next read would take the
        // first star for the mark and drop it; with it the star is no longer first, so a second
        // save adds nothing.
        QCOMPARE(again.table.slot(73).answers[0], " " + QByteArray(17, '*') + "Q82");
        doc.table = again.table;
        QCOMPARE(writeTestBytes(doc, TestFileVariant::Plain), saved);
    }

    // The star is looked for in the unscrambled line.
    void scrambledStarIsLookedForAfterUnscrambling() {
        // Answer 1 starts with a star on disk but not after Decod, while answer 2 does after
        // Decod. Searching the raw bytes would mark the first and shorten it. Line ends are not
        // scrambled; the last five close answer 2 and supply three empty answers and an empty
        // picture.
        const QByteArray bytes = Cod("1 2 3 4 5") + "\r\n" + Cod("Q") + "\r\n*a\r\n" + Cod("*b") +
                                 "\r\n\r\n\r\n\r\n\r\n";
        const ReadOutcome read = readTestBytes(bytes, TestFileVariant::Scrambled);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.table.slot(1).rightAnswer, 2);
        QCOMPARE(read.table.slot(1).answers[0], Decod("*a"));
    }

    void hundredRecordsFit() {
        const ReadOutcome read = readTestBytes(manyRecords(100), TestFileVariant::Plain);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.count, 100);
        QCOMPARE(read.table.slot(100).question, QByteArray("Q100"));
    }

    // More records than the table holds would be lost by the next save: refuse the file,
    // and leave the caller's test as it was.
    void moreThanHundredRecordsIsDamage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("fixture of 101") << fixture("101_records.txt");
        // The blank line would begin record 101. Both rows fail at that record's first line: 1
        // header line plus 100 * 7 record lines is 701, so the error is at 702.
        QTest::newRow("100 and a blank line") << manyRecords(100) + "\r\n";
    }
    void moreThanHundredRecordsIsDamage() {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TestFileReader reader(buffer, TestFileVariant::Plain);
        TestSettings settings;
        QVERIFY(reader.ReadTestHeader(settings));
        QuestionTable table;
        // This question and the count of 1 stand for the caller's test. The limit is met after 100
        // good records have been read, and none of them may show in table or count.
        table.setSlot(1, makeQuestion("kept", {}, 2));
        std::uint8_t count = 1;
        const QuestionTable before = table;
        QVERIFY(!reader.ReadTestRecords(table, count));
        QCOMPARE(reader.errorString(),
                 QStringLiteral("В файле больше 100 вопросов: редактор вмещает не более 100, и при "
                                "сохранении лишние пропали бы"));
        QCOMPARE(reader.errorLine(), 702);
        QVERIFY(table == before);
        QCOMPARE(count, 1);
    }

    void damagedHeaderLeavesSettings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TestFileVariant>("variant");
        QTest::newRow("empty file") << QByteArray() << TestFileVariant::Plain;
        QTest::newRow("six fields fixture") << fixture("six_fields.txt") << TestFileVariant::Plain;
        // Reading with the wrong variant must fail at the header instead of yielding meaningless
        // settings. The row with a scrambled file named .txt in readsWholeFileByName depends on
        // this.
        QTest::newRow("plain header read as scrambled")
            << fixture("sample.txt") << TestFileVariant::Scrambled;
        QTest::newRow("scrambled header read as plain")
            << fixture("sample.dat") << TestFileVariant::Plain;
        // Ctrl-Z ends the file before the header, although a valid one follows. The literal is
        // split because the digit 1 would otherwise extend the hex escape.
        QTest::newRow("Ctrl-Z first byte") << QByteArray(
                                                  "\x1a"
                                                  "1 2 3 4 5\r\n")
                                           << TestFileVariant::Plain;
    }
    void damagedHeaderLeavesSettings() {
        QFETCH(QByteArray, bytes);
        QFETCH(TestFileVariant, variant);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TestFileReader reader(buffer, variant);
        TestSettings settings;
        settings.TestTime = 77;
        settings.AskCount = 7;
        const TestSettings before = settings;
        QVERIFY(!reader.ReadTestHeader(settings));
        QCOMPARE(settings, before);
        QVERIFY(!reader.errorString().isEmpty());
        QCOMPARE(reader.errorLine(), 1);
    }

    // A read error anywhere: the stage that meets it fails and leaves its output alone, and
    // the message names the line that could not be read.
    void readErrorLeavesOutputs_data() {
        QTest::addColumn<qint64>("goodBytes");
        const QByteArray sample = fixture("sample.txt");
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("inside the header") << qint64(5);
        // The header "10 45 90 75 60" is 14 characters plus CR LF, 16 bytes in all, which is the
        // threshold used in the test below.
        QTest::newRow("after the header") << qint64(16);
        QTest::newRow("inside question 1") << qint64(20);
        QTest::newRow("after question 1") << qint64(sample.indexOf("\xd1\xea\xee"));
        // The data is complete here and the error comes in place of a normal end of file; the
        // reader must not take it for one.
        QTest::newRow("at the physical end") << qint64(sample.size());
    }
    void readErrorLeavesOutputs() {
        QFETCH(qint64, goodBytes);
        const QByteArray sample = fixture("sample.txt");
        FailingReadDevice device(sample, goodBytes);
        TestFileReader reader(device, TestFileVariant::Plain);
        TestSettings settings;
        settings.TestTime = 77;
        QuestionTable table;
        table.setSlot(1, makeQuestion("kept", {}, 2));
        const QuestionTable tableBefore = table;
        std::uint8_t count = 1;
        const bool headerRead = reader.ReadTestHeader(settings);
        // Fewer than 16 good bytes break the header line; from 16 on the header succeeds and the
        // error is left for ReadTestRecords. Settings delivered by the first stage then stay
        // delivered, although the second fails.
        QCOMPARE(headerRead, goodBytes >= 16);
        if (headerRead) {
            QCOMPARE(settings.TestTime, 45);
            QVERIFY(!reader.ReadTestRecords(table, count));
        } else {
            QCOMPARE(settings.TestTime, 77);
        }
        QVERIFY(table == tableBefore);
        QCOMPARE(count, 1);
        QCOMPARE(reader.errorString(), QStringLiteral("Ошибка чтения файла: Ошибка ввода-вывода"));
        QCOMPARE(reader.errorLine(), sample.left(goodBytes).count('\n') + 1);
    }

    // A whole file by name: the variant follows the name, and the kind of failure tells a
    // file that cannot be opened from one that is damaged.
    void readsWholeFileByName_data() {
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("line");
        QTest::newRow("plain as .txt") << "sample.txt"
                                       << "test.txt" << true << qint64(0);
        QTest::newRow("scrambled as .dat") << "sample.dat"
                                           << "test.dat" << true << qint64(0);
        QTest::newRow("scrambled named .txt") << "sample.dat"
                                              << "test.txt" << false << qint64(1);
        QTest::newRow("101 records") << "101_records.txt"
                                     << "big.txt" << false << qint64(702);
    }
    void readsWholeFileByName() {
        QFETCH(QString, fixtureName);
        QFETCH(QString, savedAs);
        QFETCH(bool, ok);
        QFETCH(qint64, line);
        QTemporaryDir dir;
        const QString path = dir.filePath(savedAs);
        QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/files/") + fixtureName, path));
        TestFileError error;
        const std::optional<TestFileContent> content = ReadTestFile(path, &error);
        QCOMPARE(content.has_value(), ok);
        if (ok) {
            // Reading the same bytes through the helper gives the reference. The variant comes
            // from the fixture's name, which in the successful rows has the same extension as the
            // copy.
            const ReadOutcome staged =
                readTestBytes(fixture(fixtureName), VariantForFileName(fixtureName));
            QCOMPARE(content->questionCount, staged.count);
            QCOMPARE(content->settings, staged.settings);
            QVERIFY(content->table == staged.table);
        } else {
            QVERIFY(error.kind == TestFileError::Kind::Damaged);
            QVERIFY(!error.message.isEmpty());
            QCOMPARE(error.line, line);
        }
    }

    void missingFileCannotBeOpened() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("нет такого.txt"));
        TestFileError error;
        QVERIFY(!ReadTestFile(path, &error));
        QVERIFY(error.kind == TestFileError::Kind::CannotOpen);
        // The comparison stops after the colon, so the wording that follows is left free. The path
        // is expected with native separators.
        QVERIFY2(error.message.startsWith(QStringLiteral("Не удается открыть файл «%1»: ")
                                              .arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.message));
    }

    // The editor takes a read test over whole: settings, table, count, question 1 current.
    void takeOverReplacesTestKeepsNames() {
        TestDocument doc;
        // An old question in slot 3, beyond the single new one, shows that the table is replaced
        // and not merged.
        doc.table.setSlot(3, makeQuestion("old", {}, 1));
        doc.QuestionCount = 3;
        doc.CurrentQuestion = 3;
        // TakeOverTest leaves Modified and TestName as they were, so a caller that needs other
        // values after loading must set them itself.
        doc.Modified = true;
        doc.TestName = QStringLiteral("name");
        TestFileContent content;
        content.settings.TestTime = 30;
        content.table.setSlot(1, makeQuestion("new", {}, 2));
        content.questionCount = 1;
        TakeOverTest(doc, std::move(content));
        QCOMPARE(doc.QuestionCount, 1);
        QCOMPARE(doc.CurrentQuestion, 1);
        QCOMPARE(doc.settings.TestTime, 30);
        QCOMPARE(doc.table.slot(1).question, QByteArray("new"));
        QVERIFY(doc.table.slot(3).isEmpty());
        QVERIFY(doc.Modified);
        QCOMPARE(doc.TestName, QStringLiteral("name"));
    }
};

QTEST_GUILESS_MAIN(FileReaderTests)
#include "test_file_reader.moc"
