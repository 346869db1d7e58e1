/*
 * Checks the conversion between the one-line test header and TestSettings in both directions. Rows
 * of good and damaged lines go through ParseTestHeader, and either the settings or the exact
 * Russian message is compared; FormatTestHeader is checked by formatting settings and parsing the
 * line back. A slot ending in _data fills the table and Qt Test runs the slot of the same name
 * once per row, so column names and types must match what QFETCH asks for.
 */
#include <QTest>

#include "document/file_header.h"

using namespace vopralis;

Q_DECLARE_METATYPE(TestSettings)

static TestSettings settings(int ask, int time, int g5, int g4, int g3) {
    TestSettings s;
    // The casts keep the low 8 bits, so 300 would silently become 44. The rows pass values that
    // are already reduced, which leaves the reduction under test to the parser.
    s.AskCount = static_cast<std::uint8_t>(ask);
    s.TestTime = time;
    s.Grade5Percent = static_cast<std::uint8_t>(g5);
    s.Grade4Percent = static_cast<std::uint8_t>(g4);
    s.Grade3Percent = static_cast<std::uint8_t>(g3);
    return s;
}

class FileHeaderTests : public QObject {
    Q_OBJECT
private slots:
    void readsGoodHeaders_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<TestSettings>("expected");
        QTest::newRow("plain numbers")
            << QByteArray("10 45 90 75 60") << settings(10, 45, 90, 75, 60);
        QTest::newRow("trailing spaces ignored")
            << QByteArray("10 45 90 75 60     ") << settings(10, 45, 90, 75, 60);
        // Four fields are reduced modulo 256, the time in field 2 is not: 300 - 256 = 44, 256
        // gives 0, -1 and 511 give 255, while -1 as a time stays -1.
        QTest::newRow("8-bit keeps low bits")
            << QByteArray("300 -1 256 -1 511") << settings(44, -1, 0, 255, 255);
        QTest::newRow("time keeps 32 bits")
            << QByteArray("1 100000 1 1 1") << settings(1, 100000, 1, 1, 1);
        QTest::newRow("time extremes")
            << QByteArray("0 -2147483648 0 0 0") << settings(0, INT32_MIN, 0, 0, 0);
        // Hex may start with $, x, 0x or 0X and may carry a sign: $a is 10, +0x10 is 16, x1F is
        // 31. The last field is a valid 32-bit number whose low byte, ff, is stored as 255.
        QTest::newRow("hex and signs")
            << QByteArray("$a +0x10 x1F -0 0X7fffffff") << settings(10, 16, 31, 0, 255);
    }
    void readsGoodHeaders() {
        QFETCH(QByteArray, line);
        QFETCH(TestSettings, expected);
        QString error;
        const std::optional<TestSettings> parsed = ParseTestHeader(line, &error);
        QVERIFY2(parsed.has_value(), qPrintable(error));
        QCOMPARE(*parsed, expected);
    }

    void refusesDamagedHeaders_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty line")
            << QByteArray() << QStringLiteral("Первая строка файла пуста: нет заголовка теста");
        const QString emptyField = QStringLiteral(
            "В заголовке теста поле %1 пустое (пробел в начале строки или два пробела подряд)");
        QTest::newRow("only spaces") << QByteArray("   ") << emptyField.arg(1);
        QTest::newRow("leading space") << QByteArray(" 10 45 90 75 60") << emptyField.arg(1);
        QTest::newRow("double space") << QByteArray("10 45  90 75 60") << emptyField.arg(3);
        QTest::newRow("four numbers")
            << QByteArray("10 45 90 75")
            << QStringLiteral("В заголовке теста меньше пяти чисел: их 4");
        QTest::newRow("four numbers and trailing space")
            << QByteArray("10 45 90 75 ")
            << QStringLiteral("В заголовке теста меньше пяти чисел: их 4");
        const QString notNumber = QStringLiteral(
            "В заголовке теста поле %1 («%2») не целое число от -2147483648 до 2147483647");
        QTest::newRow("letter in field 5")
            << QByteArray("10 45 90 75 a") << notNumber.arg(5).arg("a");
        QTest::newRow("tab is not a space")
            << QByteArray("10\t45 90 75 60 1") << notNumber.arg(1).arg("10\t45");
        QTest::newRow("time out of range")
            << QByteArray("10 2147483648 90 75 60") << notNumber.arg(2).arg("2147483648");
        // The range check works on 32 bits, before the cut to 8: 300 is accepted for this field,
        // one below INT32_MIN is not.
        QTest::newRow("8-bit field out of 32-bit range")
            << QByteArray("-2147483649 1 1 1 1") << notNumber.arg(1).arg("-2147483649");
        QTest::newRow("long field is cut in the message")
            << QByteArray("1 1 1 1 ") + QByteArray(30, 'z')
            << notNumber.arg(5).arg(QString(20, 'z') + QChar(0x2026));
        QTest::newRow("Cyrillic field")
            << QByteArray("1 1 1 \xe4\xe0 1") << notNumber.arg(4).arg(QStringLiteral("да"));
        QTest::newRow("six fields") << QByteArray("10 45 90 75 60 7")
                                    << QStringLiteral("В заголовке теста больше пяти полей");
        // This line has both an empty field and too many fields; the excess is what gets reported,
        // not the empty field.
        QTest::newRow("six fields after a double space")
            << QByteArray("1 2 3 4 5  6") << QStringLiteral("В заголовке теста больше пяти полей");
    }
    void refusesDamagedHeaders() {
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!ParseTestHeader(line, &error).has_value());
        QCOMPARE(error, message);
    }

    // Megabytes of trailing spaces collapse in one pass (benchmarked for linear time).
    void manyTrailingSpaces() {
        const QByteArray line = QByteArray("1 2 3 4 5") + QByteArray(1 << 20, ' ');
        QCOMPARE(ParseTestHeader(line, nullptr), std::optional(settings(1, 2, 3, 4, 5)));
    }

    void formatsHeader_data() {
        QTest::addColumn<TestSettings>("settings");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("example") << settings(10, 45, 90, 75, 60) << QByteArray("10 45 90 75 60");
        QTest::newRow("8-bit unsigned, time signed")
            << settings(255, -1, 200, 0, 128) << QByteArray("255 -1 200 0 128");
        QTest::newRow("time extremes")
            << settings(0, INT32_MIN, 0, 0, 0) << QByteArray("0 -2147483648 0 0 0");
    }
    void formatsHeader() {
        QFETCH(TestSettings, settings);
        QFETCH(QByteArray, line);
        QCOMPARE(FormatTestHeader(settings), line);
        // Parsing the line back must restore the same settings, so a change made to one direction
        // alone fails here. The null pointer stands for a caller that does not want the message.
        QCOMPARE(ParseTestHeader(line, nullptr), std::optional(settings));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code in the same translation unit.
QTEST_GUILESS_MAIN(FileHeaderTests)
#include "test_file_header.moc"
