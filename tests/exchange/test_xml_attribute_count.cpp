/*
 * Checks that LineOfCrowdedElement, called with a limit of 64, gives the line of the first element
 * with more attributes than that, or nothing. The rows try the limit from both sides, text that
 * only looks like attributes, UTF-16 input and a tag cut short. Small builders make the tags and
 * encodings, and one test function compares the result for each row.
 */
#include <QStringEncoder>
#include <QTest>
#include <optional>

#include "exchange/xml_attribute_count.h"

using namespace vopralis;

namespace {

// element(2) gives an e element with a0 and a1; the numbers keep the names distinct, as XML
// demands within a tag.
QByteArray element(int attributes) {
    QByteArray tag = "<e";
    for (int i = 0; i < attributes; ++i) tag += " a" + QByteArray::number(i) + "=\"v\"";
    return tag + "/>";
}

QByteArray utf16(const QByteArray& text, QStringEncoder::Flags flags, bool bigEndian) {
    QStringEncoder encode(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE, flags);
    return encode(QString::fromUtf8(text));
}

const QByteArray crowdedOnLine4 =
    "<?xml version=\"1.0\"?>\n<quiz>\n<question>\n" + element(65) + "</question>\n</quiz>";

}  // namespace

class TestXmlAttributeCount : public QObject {
    Q_OBJECT
private slots:
    void findsTheFirstCrowdedElement_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<std::optional<qint64>>("line");
        const std::optional<qint64> none;
        QTest::newRow("moodle question")
            << QByteArray(
                   "<quiz><question type=\"multichoice\"><answer fraction=\"100\" "
                   "format=\"html\"/></question></quiz>")
            << none;
        QTest::newRow("64 attributes") << element(64) << none;
        QTest::newRow("65 attributes") << element(65) << std::optional<qint64>(1);
        QTest::newRow("line of the element") << crowdedOnLine4 << std::optional<qint64>(4);
        // There are two attributes, though their values hold 200 equals signs. The double quote in
        // the second value must not end it, as only a single quote does.
        QTest::newRow("equals and '>' in quoted values")
            << "<a b=\"" + QByteArray(100, '=') + ">\" c='" + QByteArray(100, '=') + "\">'/>"
            << none;
        // One hundred is over the limit of 64, so a single run counted by mistake would produce a
        // line.
        const QByteArray equals(100, '=');
        QTest::newRow("equals outside start tags")
            << "<!DOCTYPE quiz>\n<a>" + equals + "<!-- <b " + equals + " -->" + "<![CDATA[ <b " +
                   equals + "]]>" + "<?pi " + equals + "?>" + equals + "</a " + equals + ">"
            << none;
        QTest::newRow("utf-16 little endian with its mark")
            << utf16(crowdedOnLine4, QStringEncoder::Flag::WriteBom, false)
            << std::optional<qint64>(4);
        QTest::newRow("utf-16 big endian without a mark")
            << utf16(crowdedOnLine4, QStringEncoder::Flag::Default, true)
            << std::optional<qint64>(4);
        QTest::newRow("utf-16 comment")
            << utf16("<a><!-- <b " + equals + " --></a>", QStringEncoder::Flag::Default, false)
            << none;
        QTest::newRow("unclosed tag") << QByteArray("<a b=\"1\" c=\"") << none;
    }
    void findsTheFirstCrowdedElement() {
        QFETCH(QByteArray, xml);
        QFETCH(std::optional<qint64>, line);
        QCOMPARE(LineOfCrowdedElement(xml, 64), line);
    }
};

// This main creates a QCoreApplication, so the test needs no window system.
QTEST_GUILESS_MAIN(TestXmlAttributeCount)
#include "test_xml_attribute_count.moc"
