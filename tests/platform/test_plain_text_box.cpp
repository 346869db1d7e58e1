// The plain-text box's hold on a text too long to show: it lasts while the box shows that
// text's note, whatever way the box is then given another text or emptied.

#include <QSyntaxHighlighter>
#include <QTest>

#include "platform/widgets/plain_text_box.h"

using namespace vopralis;

namespace {

const QByteArray kLongText(PlainTextBox::MaxShownBytes + 1, 'w');

// Formats every text it is shown: a change of the document's formats, not of its text.
class Underliner : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat format;
        format.setFontUnderline(true);
        setFormat(0, int(text.size()), format);
    }
};

}  // namespace

class TestPlainTextBox : public QObject {
    Q_OBJECT

private slots:
    void anotherTextEndsTheHold_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("the box's clear") << "clear" << QByteArray();
        QTest::newRow("clear through QPlainTextEdit*") << "base clear" << QByteArray();
        QTest::newRow("a text through QPlainTextEdit*") << "base text" << QByteArray("short");
        QTest::newRow("a short text of the box's own") << "ansi text" << QByteArray("short");
    }
    void anotherTextEndsTheHold() {
        QFETCH(QString, how);
        QFETCH(QByteArray, expected);
        PlainTextBox box;
        box.setAnsiText(kLongText);
        QVERIFY(box.holdsLongText());
        QVERIFY(box.isReadOnly());
        QPlainTextEdit* edit = &box;
        if (how == "clear")
            box.clear();
        else if (how == "base clear")
            edit->clear();
        else if (how == "base text")
            edit->setPlainText(QStringLiteral("short"));
        else
            box.setAnsiText("short");
        QVERIFY(!box.holdsLongText());
        QVERIFY(!box.isReadOnly());
        QCOMPARE(box.ansiText(), expected);
        // What the box shows is the text now: typed into, it reads back so.
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, "x");
        QCOMPARE(box.ansiText(), expected + 'x');
    }

    // Underlining (the spelling) changes formats only: the long text stays held, whole.
    void formatsKeepTheHold() {
        PlainTextBox box;
        box.setAnsiText(kLongText);
        Underliner underliner(box.document());
        underliner.rehighlight();
        QVERIFY(box.holdsLongText());
        QVERIFY(box.isReadOnly());
        QCOMPARE(box.ansiText(), kLongText);
    }
};

QTEST_MAIN(TestPlainTextBox)
#include "test_plain_text_box.moc"
