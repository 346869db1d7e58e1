// Windows-1251 text: the decoding table against Qt's own converter, byte for byte.

#include <QStringDecoder>
#include <QTest>

#include "core/ansi.h"

using namespace vopralis;

class TestAnsi : public QObject {
    Q_OBJECT
private slots:
    void decodesAsTheConverterDoes() {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        // The full byte range stands before and after a Russian word, so each table entry, NUL
        // included, is compared at two offsets.
        const QByteArray text = all + ToAnsi(QStringLiteral("Проверка")).value() + all;
        QCOMPARE(FromAnsi(text), QStringDecoder("windows-1251").decode(text));
        QCOMPARE(FromAnsi(all).size(), 256);
        // Byte 0x98 has no character in Windows-1251; it becomes U+0098, which lets the round trip
        // below give back all 256 bytes.
        QCOMPARE(FromAnsi(QByteArray("\x98", 1)), QString(QChar(0x98)));
        QCOMPARE(ToAnsi(FromAnsi(all)), std::optional<QByteArray>(all));
        QCOMPARE(FromAnsi(QByteArray()), QString());
    }
};

QTEST_APPLESS_MAIN(TestAnsi)
#include "test_ansi.moc"
