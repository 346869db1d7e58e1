/*
 * Checks the scrambling of test lines against fixed bytes, and the choice of a plain or scrambled
 * file by its name. Hand-written rows pin single values. Random lines of chosen lengths are
 * compared with a slow copy of the rule kept here, so a faster loop cannot drift from the format.
 * Scrambled lines are also turned back, which ties Decod to Cod.
 */
#include <QRandomGenerator>
#include <QTest>

#include "document/file_format.h"

using namespace vopralis;

// The offsets are part of the file format: every scrambled test ever written depends on them.
static const unsigned char PublishedOffsets[6] = {5, 2, 9, 4, 7, 3};

// Kept apart from the code under test on purpose: it uses its own offsets, so a change to the
// library's table shows up as a mismatch.
static QByteArray referenceCod(const QByteArray& line) {
    QByteArray out = line;
    // The sum is taken on 0..255 and the cast back drops the carry: byte 255 at index 2 gives 255
    // + 9 = 264, stored as 8.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + PublishedOffsets[i % 6]);
    return out;
}

class TestScrambler : public QObject {
    Q_OBJECT
private slots:
    void codGivesPublishedBytes_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::newRow("empty line stays empty") << QByteArray() << QByteArray();
        QTest::newRow("one byte uses K1") << QByteArray("a") << QByteArray("f");
        QTest::newRow("seventh byte uses K1 again")
            << QByteArray("abcdefg") << QByteArray("fdlhlil");
        // Worked through: '1' 49+5 is '6', '0' 48+2 is '2', the space 32+9 is ')', '4' 52+4 is
        // '8', '5' 53+7 is '<'.
        QTest::newRow("header digits") << QByteArray("10 45") << QByteArray("62)8<");
        // The last letters of Windows-1251 wrap round to low bytes, NUL among them.
        QTest::newRow("letters wrapping to NUL")
            << QByteArray("\xfb\xfe\xf7\xfc\xf9\xfd") << QByteArray(6, '\0');
        QTest::newRow("ya wraps to low bytes")
            << QByteArray("\xff\xff\xff\xff\xff\xff") << QByteArray("\x04\x01\x08\x03\x06\x02");
    }
    void codGivesPublishedBytes() {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, scrambled);
        QCOMPARE(Cod(plain), scrambled);
        QCOMPARE(Decod(scrambled), plain);
    }

    // Lengths around the 96-byte blocks of the fast loop, against the byte-by-byte definition.
    void blocksMatchDefinition_data() {
        QTest::addColumn<int>("length");
        // 5, 6 and 7 straddle one cycle of offsets; 95 to 97 and 191 to 193 straddle one and two
        // blocks; 1000 leaves a tail of 40 bytes after ten blocks.
        for (int n : {1, 5, 6, 7, 95, 96, 97, 191, 192, 193, 1000})
            QTest::addRow("%d bytes", n) << n;
    }
    void blocksMatchDefinition() {
        QFETCH(int, length);
        // Seeding with the length gives the same bytes on every run, so a failing row can be
        // repeated.
        QRandomGenerator random(length);
        QByteArray line(length, Qt::Uninitialized);
        for (char& c : line) c = static_cast<char>(random.bounded(256));
        QCOMPARE(Cod(line), referenceCod(line));
        QCOMPARE(Decod(Cod(line)), line);
        QByteArray inPlace = line;
        CodInPlace(inPlace);
        QCOMPARE(inPlace, referenceCod(line));
        DecodInPlace(inPlace);
        QCOMPARE(inPlace, line);
    }

    // QByteArray copies share their data until one is written to, so the in-place form has to
    // detach before it changes a byte.
    void inPlaceLeavesSharedCopyAlone() {
        const QByteArray original("shared text");
        QByteArray copy = original;
        CodInPlace(copy);
        QCOMPARE(original, QByteArray("shared text"));
        QCOMPARE(copy, Cod(original));
    }

    // The bound on the offsets: ordinary text never scrambles to a line end or Ctrl-Z.
    void ordinaryBytesNeverScrambleToLineBytes() {
        for (int position = 0; position < 6; ++position) {
            for (int b = 32; b < 256; ++b) {
                // The filler puts the byte at index `position`, so each of the six offsets is met
                // in turn; only the last byte of the result is looked at.
                QByteArray line(position, 'a');
                line.append(static_cast<char>(b));
                const auto c = static_cast<unsigned char>(Cod(line).back());
                // Without wrapping the lowest result is 32 + 2 = 34, and with it the highest is
                // 255 + 9 - 256 = 8, so 10, 13 and 26 fall in the gap. An offset of 11 would turn
                // 255 into 10.
                QVERIFY2(c != 10 && c != 13 && c != 26, qPrintable(QString::number(b)));
            }
        }
    }

    void variantFollowsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("txt") << QStringLiteral("/tests/a.txt") << true;
        // Only the last three characters count, with or without a dot, and the rows below show
        // that their case matters.
        QTest::newRow("txt without dot") << QStringLiteral("/tests/atxt") << true;
        QTest::newRow("bare txt") << QStringLiteral("txt") << true;
        QTest::newRow("TXT capitals") << QStringLiteral("/tests/a.TXT") << false;
        QTest::newRow("Txt mixed") << QStringLiteral("/tests/a.Txt") << false;
        QTest::newRow("dat") << QStringLiteral("/tests/a.dat") << false;
        QTest::newRow("no extension") << QStringLiteral("/tests/a") << false;
        QTest::newRow("txt folder") << QStringLiteral("/txt/a.dat") << false;
        QTest::newRow("empty") << QString() << false;
        // A name too short to hold the ending has to be answered as not plain, without reading
        // before its start.
        QTest::newRow("shorter than three") << QStringLiteral("xt") << false;
    }
    void variantFollowsName() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(VariantForFileName(name) == TestFileVariant::Plain, plain);
    }
};

QTEST_GUILESS_MAIN(TestScrambler)
#include "test_scrambler.moc"
