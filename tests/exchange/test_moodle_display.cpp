// The tests of tests/data/exchange exported in each format and read by the model of Moodle
// (moodle_model.h): Moodle takes every question we write and shows each text as the editor
// shows it.

#include <QBuffer>
#include <QFileInfo>
#include <QTest>

#include "document/file_reader.h"
#include "exchange/export_selection.h"
#include "exchange_test_support.h"
#include "moodle_model.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The editor shows a tab as the exchange writes it (four spaces) and a control character as
// a blank.
QString shownByEditor(const QByteArray& bytes) {
    // The order matters: a tab is below 0x20, so it must become four spaces before the loop would
    // turn it into one blank. The loop spares \r and \n so that the pair can still be found and
    // joined into one \n afterwards; a lone \r stays.
    QString text = FromAnsi(bytes);
    text.replace(u'\t', QStringLiteral("    "));
    for (QChar& c : text)
        if ((c.unicode() < 0x20 && c != u'\r' && c != u'\n') || c.unicode() == 0x7F) c = u' ';
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// What the eye sees: a non-breaking space is a space, a zero-width one nothing, and spaces at
// the end of a text are not seen at all.
QString seen(QString text) {
    // Both replacements come before the trim, so an ending made of a blank, a non-breaking space
    // and a zero-width one goes completely.
    text.replace(u'\u00A0', u' ');
    text.remove(u'\u200B');
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

// An empty result means that the model refused the file, with its reason in fault. The XML reader
// gets the raw bytes, while GIFT and Aiken are decoded as UTF-8 here first.
std::optional<moodle::ShownQuiz> readByMoodle(const QByteArray& bytes, ExchangeFormat format,
                                              QString* fault) {
    switch (format) {
        case ExchangeFormat::Moodle:
            return moodle::readMoodleXml(bytes, fault);
        case ExchangeFormat::Gift:
            return moodle::readGift(QString::fromUtf8(bytes), fault);
        case ExchangeFormat::Aiken:
            return moodle::readAiken(QString::fromUtf8(bytes), fault);
    }
    return std::nullopt;
}

QString testsFile(const QString& name) { return fixturePath(name); }

}  // namespace

// The first two tests fill a TestDocument and pass it to showsAsTheEditor, which exports it, reads
// it back and compares. The last two give the model hand-written text, so that a model which is
// too lenient fails here.
class TestMoodleDisplay : public QObject {
    Q_OBJECT
private slots:
    void moodleShowsWhatTheEditorShows_data() {
        QTest::addColumn<QString>("test");
        QTest::addColumn<ExchangeFormat>("format");
        for (const char* test : {"pictured.txt", "hostile.txt"}) {
            QTest::addRow("%s, moodle", test) << QString(test) << ExchangeFormat::Moodle;
            QTest::addRow("%s, gift", test) << QString(test) << ExchangeFormat::Gift;
            QTest::addRow("%s, aiken", test) << QString(test) << ExchangeFormat::Aiken;
        }
    }
    void moodleShowsWhatTheEditorShows() {
        QFETCH(QString, test);
        QFETCH(ExchangeFormat, format);
        TestFileError readError;
        const std::optional<TestFileContent> content = ReadTestFile(testsFile(test), &readError);
        QVERIFY2(content, qPrintable(readError.message));
        TestDocument doc;
        doc.table = content->table;
        doc.QuestionCount = content->questionCount;
        doc.TestName = QFileInfo(test).completeBaseName();
        showsAsTheEditor(doc, format);
    }

    // What a text box holds and a test file cannot: line breaks, also an empty line.
    void textsTypedInTheEditor_data() { addFormatRows(); }
    void textsTypedInTheEditor() {
        QFETCH(ExchangeFormat, format);
        TestDocument doc;
        // The spaces before отступ are expected in Moodle XML only, since the other two formats
        // are compared trimmed; those after конец are expected in none, because seen() drops them.
        doc.table.setSlot(1, testQuestion("две\r\nстроки", {"  отступ", "конец  "}, 1));
        doc.table.setSlot(2, testQuestion("a\r\n\r\nb  c", {"x\r\ny", "z"}, 2));
        doc.QuestionCount = 2;
        doc.TestName = QStringLiteral("набранный");
        showsAsTheEditor(doc, format);
    }

private:
    // Exports doc into memory, reads the bytes back with the model and compares question by
    // question. A failed QVERIFY or QCOMPARE returns from this function alone, so the tests call
    // it as their last step.
    void showsAsTheEditor(const TestDocument& doc, ExchangeFormat format) {
        ExportRequest request;
        request.format = format;
        request.picturesFolder = QStringLiteral(VOPRALIS_TEST_DATA "/pictures");
        PictureFiles pictures;
        ExchangeReport report;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(ExportTestStream(out, doc, request, pictures, report, nullptr));

        QString fault;
        const std::optional<moodle::ShownQuiz> quiz = readByMoodle(out.data(), format, &fault);
        QVERIFY2(quiz, qPrintable(fault + u'\n' + QString::fromUtf8(out.data())));
        // The export's own count must match what the model found, since the loop below takes the
        // questions by position.
        QCOMPARE(quiz->questions.size(), report.done);
        if (format == ExchangeFormat::Moodle)
            QCOMPARE(quiz->category, QStringLiteral("$course$/top/") + doc.TestName);

        const QList<int> leftOut = questionNumbers(report.leftOut);
        // Advances only for exported slots: with slot 2 left out, slot 3 is compared with
        // questions[1].
        int next = 0;
        for (int slot = 1; slot <= doc.QuestionCount; ++slot) {
            if (leftOut.contains(slot)) continue;
            const Question& q = doc.table.slot(slot);
            const moodle::ShownQuestion& shown = quiz->questions[next++];
            // GIFT and Aiken write a text trimmed; Moodle XML keeps its spaces at the ends.
            const auto expected = [format](const QByteArray& bytes) {
                QString text = shownByEditor(bytes);
                // Aiken has one line for a text, so each line break is expected as a blank:
                // a\r\n\r\nb becomes a and b with two blanks between them.
                if (format == ExchangeFormat::Aiken) text.replace(u'\n', u' ');
                return seen(format == ExchangeFormat::Moodle ? text : text.trimmed());
            };
            const QString where = QStringLiteral("question %1").arg(slot);
            QCOMPARE(seen(shown.text), expected(q.question));
            QStringList answers;
            int right = -1;
            for (int k = 0; k < AnswersPerQuestion; ++k) {
                // Blank answers are not expected in the file, so right is a position among the
                // others. With a blank first answer, then x and y, and rightAnswer 3, right
                // becomes 1. It is taken before the append, while the size is still the index of
                // this answer. If no filled answer is the right one, it stays -1.
                if (FromAnsi(q.answers[k]).trimmed().isEmpty()) continue;
                if (q.rightAnswer == k + 1) right = int(answers.size());
                answers << expected(q.answers[k]);
            }
            QStringList seenAnswers;
            for (const QString& a : shown.answers) seenAnswers << seen(a);
            QVERIFY2(seenAnswers == answers, qPrintable(where + u'\n' + seenAnswers.join(u'|') +
                                                        u'\n' + answers.join(u'|')));
            QCOMPARE(shown.right, right);
            if (format == ExchangeFormat::Moodle) {
                QVERIFY(!shown.instructionShown);
                // The name is compared as displayed HTML, and the expected title has ‹ and › where
                // the question has angle brackets.
                QString name = QuestionTitle(shownByEditor(q.question), slot);
                name.replace(u'<', u'‹').replace(u'>', u'›');
                QCOMPARE(seen(moodle::showHtml(shown.name, false)), seen(name));
            }
        }
    }

private slots:
    // The model itself reads as Moodle does what we used to write.
    void modelShowsTheFaultsOfPlainWriting_data() {
        QTest::addColumn<ExchangeFormat>("format");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        // The stretch from the first angle bracket to the second is read as a tag and vanishes,
        // leaving x and z, and &amp; is decoded to &.
        QTest::newRow("gift without a mark is HTML")
            << ExchangeFormat::Gift << QByteArray("x<y и y>z &amp;{=a ~b}") << "xz &"
            << QStringList{"a", "b"};
        // The plain mark keeps the two spaces between a and b, and neither mark appears in the
        // shown answer.
        QTest::newRow("gift: an answer's own mark")
            << ExchangeFormat::Gift << QByteArray("q{=[plain]a  b ~[markdown]c}") << "q"
            << QStringList{"a  b", "c"};
        // After = the whole %100%%50% stays in the answer. After ~ the leading %0% is taken as the
        // weight and only %25% stays.
        QTest::newRow("gift: weight after = is text")
            << ExchangeFormat::Gift << QByteArray("q{=%100%%50% x ~%0%%25% y}") << "q"
            << QStringList{"%100%%50% x", "%25% y"};
        // XML decoding turns &amp;#32; into &#32;, and HTML turns that into a space. Two of them
        // show as one, and an answer made of one alone shows as empty.
        QTest::newRow("xml: entity spaces collapse")
            << ExchangeFormat::Moodle
            << QByteArray(
                   "<quiz><question type=\"multichoice\"><questiontext format=\"html\">"
                   "<text>a&amp;#32;&amp;#32;b</text></questiontext>"
                   "<answer fraction=\"100\"><text>&amp;#32;</text></answer>"
                   "<answer fraction=\"0\"><text>c</text></answer></question></quiz>")
            << "a b" << QStringList{"", "c"};
    }
    void modelShowsTheFaultsOfPlainWriting() {
        QFETCH(ExchangeFormat, format);
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        QString fault;
        const std::optional<moodle::ShownQuiz> quiz = readByMoodle(file, format, &fault);
        QVERIFY2(quiz, qPrintable(fault));
        QCOMPARE(quiz->questions.size(), 1);
        QCOMPARE(seen(quiz->questions[0].text), text);
        QStringList seenAnswers;
        for (const QString& a : quiz->questions[0].answers) seenAnswers << seen(a);
        QCOMPARE(seenAnswers, answers);
    }

    // The question 5 alone is refused, and the same file passes once a non-breaking space follows
    // the 5, which seen() would drop at the end of a text.
    void aikenStopsAtAOneByteQuestion() {
        QString fault;
        QVERIFY(!moodle::readAiken(QStringLiteral("5\nA) 4\nB) 5\nANSWER: A\n"), &fault));
        QVERIFY(moodle::readAiken(QStringLiteral("5\u00A0\nA) 4\nB) 5\nANSWER: A\n"), &fault));
    }
};

QTEST_MAIN(TestMoodleDisplay)
#include "test_moodle_display.moc"
