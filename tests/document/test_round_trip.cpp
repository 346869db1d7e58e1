/*
 * Sends pseudo-random test documents through the writer and back through the reader, in the plain
 * and the scrambled form. Documents limited to storable texts must come back equal. Documents of
 * arbitrary bytes may have their texts changed by the first pass, but must keep their settings,
 * count and correct answers, and a second pass must change nothing more. Both tests build their
 * documents with the same generator and differ in the text maker they hand to it.
 */
#include <QRandomGenerator>
#include <QTest>

#include "document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

constexpr int Tables = 300;

// Storable texts: NUL and every byte from 32 up (the top of the code page included), and
// answers that do not begin with the star.
QByteArray storableText(QRandomGenerator& random, bool answer) {
    // From 0 to 29 bytes, so empty texts occur too; the loop fills every byte left uninitialized
    // here.
    QByteArray text(random.bounded(30), Qt::Uninitialized);
    for (char& c : text) {
        // 225 values: 0 stays NUL, 1 becomes 32 and 224 becomes 255, so bytes 1 to 31 never occur.
        const int b = random.bounded(225);
        c = static_cast<char>(b == 0 ? 0 : b + 31);
    }
    if (answer && text.startsWith('*')) text[0] = 'a';
    return text;
}

// Any bytes at all, line breaks and Ctrl-Z included, and often leading stars.
QByteArray anyText(QRandomGenerator& random, bool) {
    QByteArray text(random.bounded(30), Qt::Uninitialized);
    for (char& c : text) c = static_cast<char>(random.bounded(256));
    // In one text out of four, puts one or two stars in front; the upper bound 3 is excluded.
    if (random.bounded(4) == 0) text.prepend(QByteArray(random.bounded(1, 3), '*'));
    return text;
}

// The flag given to makeText tells whether the text is an answer, as the leading star matters only
// there.
template <typename MakeText>
TestDocument randomDocument(QRandomGenerator& random, MakeText makeText) {
    TestDocument doc;
    doc.settings.AskCount = static_cast<std::uint8_t>(random.bounded(256));
    // Any 32-bit value, negative ones included.
    doc.settings.TestTime = static_cast<std::int32_t>(random.generate());
    doc.settings.Grade5Percent = static_cast<std::uint8_t>(random.bounded(256));
    doc.settings.Grade4Percent = static_cast<std::uint8_t>(random.bounded(256));
    doc.settings.Grade3Percent = static_cast<std::uint8_t>(random.bounded(256));
    // Mostly small tests, now and then a full one.
    const int count = random.bounded(8) == 0 ? MaxQuestions : random.bounded(12);
    for (int slot = 1; slot <= count; ++slot) {
        Question q;
        q.question = makeText(random, false);
        for (QByteArray& a : q.answers) a = makeText(random, true);
        // From 0 to 5, where 0 leaves the question without a correct answer.
        q.rightAnswer = random.bounded(6);
        const QByteArray picture = makeText(random, false);
        // A name under four bytes does not count as a picture, so it is stored as empty from the
        // start.
        q.picture = picture.size() >= 4 ? picture : QByteArray();
        doc.table.setSlot(slot, q);
    }
    doc.QuestionCount = static_cast<std::uint8_t>(count);
    return doc;
}

}  // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void variants_data() {
        QTest::addColumn<TestFileVariant>("variant");
        QTest::newRow("plain") << TestFileVariant::Plain;
        QTest::newRow("scrambled") << TestFileVariant::Scrambled;
    }

    void storableTablesComeBackUnchanged_data() { variants_data(); }
    void storableTablesComeBackUnchanged() {
        QFETCH(TestFileVariant, variant);
        // A fixed seed gives the same tables on every run, so the number in a failure message can
        // be reproduced.
        QRandomGenerator random(20061);
        for (int i = 0; i < Tables; ++i) {
            const TestDocument doc = randomDocument(random, storableText);
            const ReadOutcome read = readTestBytes(writeTestBytes(doc, variant), variant);
            QVERIFY2(read.ok, qPrintable(QStringLiteral("table %1: %2").arg(i).arg(read.error)));
            QCOMPARE(read.settings, doc.settings);
            QCOMPARE(read.count, doc.QuestionCount);
            QVERIFY2(read.table == doc.table, qPrintable(QString::number(i)));
        }
    }

    // Whatever the texts hold, the records stay intact, every correct answer keeps its mark,
    // and after one save nothing changes any more.
    void anyTablesKeepTheirShape_data() { variants_data(); }
    void anyTablesKeepTheirShape() {
        QFETCH(TestFileVariant, variant);
        QRandomGenerator random(20062);
        for (int i = 0; i < Tables; ++i) {
            const TestDocument doc = randomDocument(random, anyText);
            const ReadOutcome first = readTestBytes(writeTestBytes(doc, variant), variant);
            QVERIFY2(first.ok, qPrintable(QStringLiteral("table %1: %2").arg(i).arg(first.error)));
            QCOMPARE(first.settings, doc.settings);
            QCOMPARE(first.count, doc.QuestionCount);
            for (int slot = 1; slot <= doc.QuestionCount; ++slot)
                QCOMPARE(first.table.slot(slot).rightAnswer, doc.table.slot(slot).rightAnswer);

            // Built only from what was read, so the second pass starts from texts that have
            // already been through the format once.
            TestDocument again;
            again.settings = first.settings;
            again.table = first.table;
            again.QuestionCount = first.count;
            const ReadOutcome second = readTestBytes(writeTestBytes(again, variant), variant);
            QVERIFY(second.ok);
            QCOMPARE(second.count, first.count);
            QVERIFY2(second.table == first.table, qPrintable(QString::number(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "test_round_trip.moc"
