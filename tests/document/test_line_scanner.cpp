/*
 * Checks how LineScanner cuts the bytes of a device into lines. LF ends a line, CR is dropped
 * wherever it stands, and the first Ctrl-Z ends the input as if the file stopped there. The table
 * of cases is read with several chunk sizes, and two further slots cover a very long line and a
 * device that fails partway. Callers loop on atEnd and readLine, and need failed to tell a read
 * error from a normal end.
 */
#include <QBuffer>
#include <QTest>

#include "document/line_scanner.h"
#include "document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

using Lines = QList<QByteArray>;

class TestLineScanner : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Lines>("lines");
        // Takes the length explicitly, as rows with a NUL inside can't rely on the end of the
        // literal.
        const auto bytes = [](const char* s, int n) { return QByteArray(s, n); };
        QTest::newRow("empty file") << QByteArray() << Lines{};
        QTest::newRow("CR LF ends") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
        QTest::newRow("LF ends") << QByteArray("a\nb\n") << Lines{"a", "b"};
        QTest::newRow("last line without end") << QByteArray("a\r\nb") << Lines{"a", "b"};
        // The CR vanishes without splitting the line or leaving a space, so "a" and "b" join.
        QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\n") << Lines{"ab"};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << Lines{"a", "b"};
        QTest::newRow("CR at physical end") << QByteArray("a\r") << Lines{"a"};
        // The CR after the LF already belongs to the second line and is dropped from it.
        QTest::newRow("LF CR") << QByteArray("a\n\rb\n") << Lines{"a", "b"};
        // One LF gives one empty line, which differs from an empty file with no lines at all.
        QTest::newRow("only CR LF") << QByteArray("\r\n") << Lines{""};
        QTest::newRow("empty lines") << QByteArray("\r\n\n\r\n") << Lines{"", "", ""};
        QTest::newRow("NUL kept") << bytes("a\0b\r\n\0", 6)
                                  << Lines{bytes("a\0b", 3), bytes("\0", 1)};
        QTest::newRow("other control and high bytes kept")
            << QByteArray("\x01\t\x1b\x7f\x80\xff\r\n") << Lines{"\x01\t\x1b\x7f\x80\xff"};
        QTest::newRow("Ctrl-Z inside a line") << QByteArray(
                                                     "ab\x1a"
                                                     "cd\r\nef\r\n")
                                              << Lines{"ab"};
        // Nothing precedes the Ctrl-Z on its line, so no empty second line is reported. After "a",
        // atEnd must already be true, which means looking ahead to the next byte.
        QTest::newRow("Ctrl-Z at a line start") << QByteArray(
                                                       "a\r\n\x1a"
                                                       "b\r\n")
                                                << Lines{"a"};
        QTest::newRow("Ctrl-Z after CR") << QByteArray("a\r\x1a\nb") << Lines{"a"};
        QTest::newRow("Ctrl-Z first byte") << QByteArray(
                                                  "\x1a"
                                                  "10 1 1 1 1\r\n")
                                           << Lines{};
        QTest::newRow("second Ctrl-Z ignored") << QByteArray("a\x1a\x1a") << Lines{"a"};
    }
    // Every chunk size, so that each rule is also met across the boundary of two reads.
    void splitsLines() {
        QFETCH(QByteArray, input);
        QFETCH(Lines, lines);
        for (qsizetype chunk :
             {qsizetype(1), qsizetype(2), qsizetype(3), LineScanner::DefaultChunkSize}) {
            // A fresh buffer for each chunk size, so every pass starts at the first byte.
            QBuffer buffer(&input);
            buffer.open(QIODevice::ReadOnly);
            LineScanner scanner(buffer, chunk);
            for (const QByteArray& expected : lines) {
                QVERIFY(!scanner.atEnd());
                // The old contents show that readLine replaces the line and doesn't append to it.
                QByteArray line("junk");
                QVERIFY(scanner.readLine(line));
                QCOMPARE(line, expected);
            }
            QVERIFY2(scanner.atEnd(), qPrintable(QString::number(chunk)));
            // Past the end every line is empty, without an error.
            for (int extra = 0; extra < 2; ++extra) {
                QByteArray line("junk");
                QVERIFY(scanner.readLine(line));
                QCOMPARE(line, QByteArray());
            }
            QVERIFY(!scanner.failed());
            // The two reads past the end count as well: an empty file ends at 2, a file of three
            // lines at 5.
            QCOMPARE(scanner.lineNumber(), lines.size() + 2);
        }
    }

    void longLineOfLoneCarriageReturns() {
        QByteArray input;
        QByteArray expected;
        for (int i = 0; i < 300000; ++i) {
            input.append("x\r");
            expected.append('x');
        }
        // The CR of the last pair and the one before CR LF are both dropped, so 600000 bytes of
        // pairs shrink to a line of 300000, and the next line starts cleanly.
        input.append("\r\nnext");
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        LineScanner scanner(buffer);
        QByteArray line;
        QVERIFY(scanner.readLine(line));
        QCOMPARE(line, expected);
        QVERIFY(scanner.readLine(line));
        QCOMPARE(line, QByteArray("next"));
    }

    void readErrorIsReported() {
        // The 5 bytes before the error are exactly "abc\r\n", so the first line arrives whole and
        // the second read meets the failure.
        FailingReadDevice device("abc\r\ndef\r\n", 5);
        LineScanner scanner(device);
        QByteArray line;
        QVERIFY(scanner.readLine(line));
        QCOMPARE(line, QByteArray("abc"));
        QVERIFY(!scanner.readLine(line));
        QVERIFY(scanner.failed());
        QCOMPARE(scanner.errorString(), QStringLiteral("Ошибка ввода-вывода"));
        // A failure also counts as the end, so a loop on atEnd stops. Unlike reads past a normal
        // end, further calls to readLine keep returning false.
        QVERIFY(scanner.atEnd());
        QVERIFY(!scanner.readLine(line));
    }
};

QTEST_GUILESS_MAIN(TestLineScanner)
#include "test_line_scanner.moc"
