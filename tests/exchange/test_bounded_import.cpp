// Hostile shapes of exchange files, small: what a reader keeps of them is bounded (answers
// counted, the reading ended when the test is full, a report of counts), and what it cannot
// read is said (external entities, nesting too deep), in UTF-16 as well.

#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

#include "exchange/exchange_files.h"
#include "exchange/gift_reader.h"
#include "exchange_test_support.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The first answer gets the fraction 100 and the others 0, so any number of answers from one up
// has one right answer: with three, a0 is right, a1 and a2 are wrong.
QByteArray moodleQuestion(int answers) {
    QByteArray xml = "<question type=\"multichoice\"><questiontext><text>q</text></questiontext>";
    for (int i = 0; i < answers; ++i)
        xml += "<answer fraction=\"" + QByteArray(i == 0 ? "100" : "0") + "\"><text>a" +
               QByteArray::number(i) + "</text></answer>";
    return xml + "</question>";
}

// Builds the same test in the syntax of the format asked for: `count` questions with the text q,
// the first answer right. `answers` may go far beyond what a question can hold, which is how the
// tests below reach the limits.
QByteArray questions(ExchangeFormat format, int count, int answers) {
    QByteArray out;
    for (int n = 0; n < count; ++n) {
        if (format == ExchangeFormat::Moodle) {
            out += moodleQuestion(answers);
        } else if (format == ExchangeFormat::Gift) {
            out += "q {=a0";
            for (int i = 1; i < answers; ++i) out += " ~a" + QByteArray::number(i);
            out += "}\n\n";
        } else {
            out += "q\n";
            // Aiken labels are single letters, so they start over after Z: the answer at i = 26 is
            // labelled A again, and 5000 answers still have labels of the right form.
            for (int i = 0; i < answers; ++i) out += QByteArray(1, char('A' + i % 26)) + ") a\n";
            out += "ANSWER: A\n";
        }
    }
    return format == ExchangeFormat::Moodle ? "<quiz>" + out + "</quiz>" : out;
}

// A failed import is logged and comes back as an empty outcome, so the caller's comparisons fail
// with the cause in the log instead of reading a value that is not there.
ImportOutcome imported(const QByteArray& bytes, ExchangeFormat format, int room = 100) {
    PictureFiles pictures;
    ImportOptions options;
    options.room = room;
    QString error;
    const std::optional<ImportOutcome> outcome =
        ImportQuestions(bytes, format, pictures, options, &error);
    if (!outcome) qWarning("%s", qPrintable(error));
    return outcome.value_or(ImportOutcome{});
}

// The encoder puts the two-byte mark in front; a row that needs text without a mark cuts those two
// bytes off again.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

}  // namespace

// Qt Test runs a slot once for each row made by the slot of the same name ending in _data, so one
// limit is checked with the same numbers for each format row.
class TestBoundedImport : public QObject {
    Q_OBJECT
private slots:
    void manyAnswersAreCountedNotKept_data() { addFormatRows(); }
    // The same bytes go to the reader, which drops and counts the answers past MaxKeptAnswers, and
    // to the import, whose report must name the full 5000: kept and not kept together.
    void manyAnswersAreCountedNotKept() {
        QFETCH(ExchangeFormat, format);
        const QByteArray bytes = questions(format, 1, 5000);
        const std::optional<QList<ReadQuestion>> read = ReadExchangeBytes(bytes, format, nullptr);
        QVERIFY(read);
        QCOMPARE(read->value(0).answers.size(), MaxKeptAnswers);
        QCOMPARE(read->value(0).answersNotKept, 5000 - MaxKeptAnswers);
        QCOMPARE(imported(bytes, format).report.leftOut,
                 (QList<ReportEntry>{{1, QStringLiteral("больше пяти ответов (5000)")}}));
    }

    // The reading ends at the first question the test has no room for.
    void readingEndsWhenTheTestIsFull_data() { addFormatRows(); }
    // With room for 30 of 700 questions, 1 to 30 are taken and 31 is the one entry in leftOut; 32
    // to 700 get none, since the reading stopped before them.
    void readingEndsWhenTheTestIsFull() {
        QFETCH(ExchangeFormat, format);
        const ImportOutcome outcome = imported(questions(format, 700, 2), format, 30);
        QCOMPARE(outcome.questions.size(), 30);
        QCOMPARE(outcome.report.leftOut,
                 (QList<ReportEntry>{
                     {31, QStringLiteral("в тесте нет места: в нём не больше 100 вопросов")}}));
    }

    // Left out for a reason of their own, every question is read, and a hundred are listed.
    void theReportListsAHundredAndCountsTheRest_data() { addFormatRows(); }
    // Six answers are one too many, so none of the 700 questions takes up room and a full test
    // cannot end the reading early. With 100 listed, 700 - 100 = 600 are counted.
    void theReportListsAHundredAndCountsTheRest() {
        QFETCH(ExchangeFormat, format);
        const ImportOutcome outcome = imported(questions(format, 700, 6), format);
        QCOMPARE(outcome.report.leftOut.size(), ExchangeReport::MaxListed);
        QCOMPARE(outcome.report.leftOutUnlisted, 600);
        const QStringList lines = outcome.report.lines(false);
        QCOMPARE(lines.size(), 1 + 1 + 100 + 1);
        QCOMPARE(lines.last(), QStringLiteral("  И ещё 600."));
    }

    // The entity gives no text: the answer that held it stays in its place as an empty one, the
    // question is still imported, and the note carries the question's number.
    void externalEntityIsDroppedWithANote() {
        const QByteArray xml =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY secret SYSTEM "
            "\"file:///etc/hostname\">]>\n<quiz><question type=\"multichoice\"><questiontext>"
            "<text>q</text></questiontext><answer fraction=\"100\"><text>&secret;</text>"
            "</answer><answer fraction=\"0\"><text>b</text></answer><answer fraction=\"0\">"
            "<text>c</text></answer></question></quiz>";
        const ImportOutcome outcome = imported(xml, ExchangeFormat::Moodle);
        QCOMPARE(outcome.questions.size(), 1);
        QCOMPARE(outcome.questions[0].answers[0], QByteArray());
        QCOMPARE(outcome.report.notes,
                 (QList<ReportEntry>{{1, QStringLiteral("ссылки на внешние сущности отброшены "
                                                        "(&secret;): файл обмена не может читать "
                                                        "другие файлы")}}));
    }

    // None of the 300000 elements is closed, so the XML is malformed as well. The error must speak
    // of the depth, past the 262144 levels allowed, which shows that this check comes first.
    void unclosedNestingIsRefusedBeforeItIsRead() {
        const QByteArray xml =
            "<quiz><question type=\"multichoice\">" + QByteArray("<a>").repeated(300000);
        QString error;
        QVERIFY(!ReadExchangeBytes(xml, ExchangeFormat::Moodle, &error));
        QCOMPARE(error, QStringLiteral("это не файл Moodle XML: элементы вложены глубже 262144 "
                                       "уровней (строка 1)"));
    }

    // UTF-16 with its byte-order mark, as Notepad saves "Unicode", or without: guessed and read.
    void utf16IsGuessedAndRead_data() {
        QTest::addColumn<ExchangeFormat>("format");
        QTest::addColumn<QStringEncoder::Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        for (const auto& [name, format] :
             {std::pair{"moodle", ExchangeFormat::Moodle}, std::pair{"gift", ExchangeFormat::Gift},
              std::pair{"aiken", ExchangeFormat::Aiken}}) {
            QTest::addRow("%s le", name) << format << QStringEncoder::Utf16LE << true;
            QTest::addRow("%s be", name) << format << QStringEncoder::Utf16BE << true;
            // XML in UTF-16 must have its mark; Qt's reader refuses it without.
            if (format == ExchangeFormat::Moodle) continue;
            QTest::addRow("%s le without a mark", name)
                << format << QStringEncoder::Utf16LE << false;
            QTest::addRow("%s be without a mark", name)
                << format << QStringEncoder::Utf16BE << false;
        }
    }
    // The pattern wants a text start, line end, space or tag edge around q, so the q in quiz and
    // question is left alone and the markup survives.
    void utf16IsGuessedAndRead() {
        QFETCH(ExchangeFormat, format);
        QFETCH(QStringEncoder::Encoding, encoding);
        QFETCH(bool, mark);
        // The question texts "q" in Cyrillic, to be sure of the encoding.
        QString text = QString::fromUtf8(questions(format, 2, 3))
                           .replace(QRegularExpression("(^|>|\\n)q( |<|\\n)"), "\\1Вопрос\\2");
        if (format == ExchangeFormat::Moodle)
            text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text;
        const QByteArray bytes = utf16(text, encoding).mid(mark ? 0 : 2);
        QCOMPARE(GuessImportFormat(bytes), std::optional(ImportFormatOf(format)));
        const ImportOutcome outcome = imported(bytes, format);
        QCOMPARE(outcome.questions.size(), 2);
        QCOMPARE(FromAnsi(outcome.questions[1].question), QStringLiteral("Вопрос"));
    }
};

QTEST_MAIN(TestBoundedImport)
#include "test_bounded_import.moc"
