/*
 * Runs one table of texts through both forms of StrToInt, the one for UTF-16 text and the one for
 * bytes, and expects the same answer from each. A row carries the text, whether it is a number and
 * its value. The byte form gets the text as UTF-8, so a Cyrillic or fullwidth character reaches it
 * as several bytes. Separate checks cover single high bytes and the message for a refused text.
 */
#include <QTest>

#include "core/str_to_int.h"

using namespace vopralis;

class TestStrToInt : public QObject {
    Q_OBJECT
private slots:
    void converts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        const auto good = [](const char* name, const QString& text, int value) {
            QTest::newRow(name) << text << true << value;
        };
        // The 0 only fills the column: converts() compares the value of valid rows alone.
        const auto bad = [](const char* name, const QString& text) {
            QTest::newRow(name) << text << false << 0;
        };
        good("zero", "0", 0);
        good("decimal", "123", 123);
        good("plus", "+5", 5);
        good("minus", "-5", -5);
        good("minus zero", "-0", 0);
        good("leading zeros", "007", 7);
        // Leading zeros must not count towards a limit on length: 29 digits, yet the value fits.
        good("many leading zeros", "00000000000000000002147483647", 2147483647);
        good("largest", "2147483647", 2147483647);
        // The magnitude 2147483648 is one above the largest positive value, so the range depends
        // on the sign.
        good("smallest", "-2147483648", INT32_MIN);
        good("dollar hex", "$ff", 255);
        good("dollar hex capitals", "$FF", 255);
        good("x hex", "x1f", 31);
        good("X hex", "X1F", 31);
        good("0x hex", "0x10", 16);
        good("0X hex", "0X10", 16);
        good("mixed case digits", "$aBcD", 0xabcd);
        good("largest hex", "$7FFFFFFF", 2147483647);
        good("minus hex", "-0x10", -16);
        good("minus x", "-x10", -16);
        good("plus dollar", "+$a", 10);
        good("smallest hex", "-$80000000", INT32_MIN);
        bad("empty", "");
        bad("sign alone", "+");
        bad("minus alone", "-");
        bad("dollar alone", "$");
        bad("x alone", "x");
        bad("0x alone", "0x");
        bad("minus 0x alone", "-0x");
        bad("above largest", "2147483648");
        bad("below smallest", "-2147483649");
        bad("far out of range", "99999999999999999999999");
        // Hex does not wrap to a negative number: $80000000 is 2147483648 and fits only with a
        // minus before it.
        bad("hex above largest", "$80000000");
        bad("hex far out of range", "$FFFFFFFFFFFFFFFFF");
        bad("leading space", " 1");
        bad("trailing space", "1 ");
        bad("only spaces", "   ");
        bad("letter after digits", "1a");
        bad("hex digits without prefix", "ff");
        bad("letter", "a");
        bad("two signs", "--1");
        bad("plus minus", "+-1");
        bad("sign after digits", "1-");
        bad("sign after prefix", "$-1");
        bad("not a hex digit", "$g");
        bad("prefix twice", "0x0x1");
        // A prefix counts only at the start or right after the sign; here 00 are decimal digits
        // and x is a stray letter.
        bad("prefix after zero", "00x1");
        bad("decimal point", "1.0");
        bad("exponent", "1e3");
        bad("binary prefix", "0b1");
        // Appended as a QChar, since a NUL inside the literal would end the text; the length is 2
        // and the NUL must be refused.
        bad("NUL after digits", QString("1") + QChar(0));
        bad("Cyrillic", QStringLiteral("один"));
        // Unicode gives this and the next two characters a digit value, but only ASCII digits are
        // accepted.
        bad("Arabic-Indic digit", QStringLiteral("\u0661"));
        bad("fullwidth digit", QStringLiteral("\uff11"));
        bad("superscript digit", QStringLiteral("\u00b9"));
    }
    void converts() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<std::int32_t> fromText = StrToInt(QStringView(text));
        const QByteArray bytes = text.toUtf8();
        const std::optional<std::int32_t> fromBytes = StrToInt(QByteArrayView(bytes));
        QCOMPARE(fromText.has_value(), valid);
        QCOMPARE(fromBytes.has_value(), valid);
        if (valid) {
            QCOMPARE(*fromText, value);
            QCOMPARE(*fromBytes, value);
        }
    }

    // Windows-1251 bytes above 127 are never digits.
    void highBytesAreNotDigits() {
        // A valid digit comes first, so a refusal can only be due to the high byte.
        for (int b = 128; b < 256; ++b) {
            const char bytes[2] = {'1', static_cast<char>(b)};
            QVERIFY(!StrToInt(QByteArrayView(bytes, 2)).has_value());
        }
    }

    void messageQuotesTheText() {
        QCOMPARE(InvalidIntegerMessage(u"abc"),
                 QStringLiteral("«abc» не является допустимым целым числом"));
    }
};

QTEST_GUILESS_MAIN(TestStrToInt)
#include "test_str_to_int.moc"
