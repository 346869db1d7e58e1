// The editor's text boxes hold Windows-1251 text: every byte goes in and comes out the same,
// line breaks as CR LF, and a character the code page cannot hold never gets in.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "core/ansi.h"
#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Data rows carry these as int, and the slots convert them back with Input(input).
enum Input { Typed, Pasted, InputMethod };

// The counter is an int because an 8-bit one would wrap before reaching 256. Values above 127 keep
// their bit pattern in char.
QByteArray allBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}

// Turns each CR and each LF into a break on its own, so it suits only input where the two are not
// neighbours. In allBytes() they stand at 10 and 13, and 256 bytes become 258; an existing CR LF
// would come out doubled.
QByteArray withCrLf(QByteArray bytes) {
    QByteArray out;
    for (char c : bytes) {
        if (c == '\n' || c == '\r')
            out.append("\r\n");
        else
            out.append(c);
    }
    return out;
}

}  // namespace

// Text reaches a box in two ways here, with different rules. What the program sets keeps its bytes
// apart from the form of line breaks, while what a user types, pastes or composes is filtered
// character by character.
class TestTextBoxes : public EditorTestCase {
    Q_OBJECT

private:
    // The question box and then each answer box; answers are numbered from 1.
    QList<PlainTextBox*> boxes() {
        QList<PlainTextBox*> all{page().StText};
        for (int k = 1; k <= AnswersPerQuestion; ++k) all << page().answerBox(k);
        return all;
    }

private slots:
    void byteRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("all 256 byte values") << allBytes() << withCrLf(allBytes());
        QTest::newRow("NUL alone") << QByteArray(1, '\0') << QByteArray(1, '\0');
        // The length is given because a literal read as a C string would end at the NUL and leave
        // just "a".
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
        QByteArray controls;
        // CR and LF are left out, since they would be rewritten and this row expects its input
        // back unchanged.
        for (int b = 1; b < 32; ++b)
            if (b != '\n' && b != '\r') controls.append(char(b));
        controls.append('\x7F');
        QTest::newRow("control bytes") << controls << controls;
        // Windows-1251 assigns no character to 0x98, yet a file may contain the byte and has to
        // get it back.
        QTest::newRow("unassigned 0x98") << QByteArray("x\x98y") << QByteArray("x\x98y");
        // The plain text of a Qt document turns this character into an ordinary space, so the
        // bytes need their own path. The space after the escape also keeps "b" from being read as
        // another hex digit.
        QTest::newRow("non-breaking space") << QByteArray("a\xA0 b") << QByteArray("a\xA0 b");
        QTest::newRow("Cyrillic") << ansi("Съешь же ещё этих мягких французских булок")
                                  << ansi("Съешь же ещё этих мягких французских булок");
        QTest::newRow("CR LF is one break") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        // Only CR followed by LF counts as one break. In the opposite order each stands alone, so
        // two bytes become four.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("trailing break") << QByteArray("a\r\n") << QByteArray("a\r\n");
        QTest::newRow("only breaks") << QByteArray("\r\n\r\n") << QByteArray("\r\n\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("long") << allBytes().repeated(200) << withCrLf(allBytes()).repeated(200);
    }

    void byteRoundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        for (PlainTextBox* box : boxes()) {
            box->setAnsiText(bytes);
            QCOMPARE(box->ansiText(), expected);
        }
    }

    // Shown from the slot, stored back by the change of selection that showing causes.
    void byteRoundTripThroughTheTable_data() { byteRoundTrip_data(); }

    void byteRoundTripThroughTheTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        Question q;
        q.question = bytes;
        // The added mark tells answers from the question, so a mix-up between them shows, and it
        // keeps the answers from being empty in the "empty" row.
        for (QByteArray& a : q.answers) a = bytes + "!";
        q.rightAnswer = 2;
        m_fx->preload({makeQuestion("один", 1), q});

        // Moves from the first question to the one under test, which puts its bytes into the
        // boxes.
        m_fx->next();

        const Question& stored = m_fx->doc().table.slot(2);
        QCOMPARE(stored.question, expected);
        for (const QByteArray& a : stored.answers) QCOMPARE(a, expected + "!");
        // Expected in every row, also where the stored bytes equal the original ones.
        QVERIFY(m_fx->doc().Modified);
    }

    void refusedCharacters_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("u-umlaut typed") << int(Typed) << "ü"
                                        << "Да";
        QTest::newRow("CJK typed") << int(Typed) << "中"
                                   << "Да";
        QTest::newRow("emoji typed") << int(Typed) << "😀"
                                     << "Да";
        QTest::newRow("zero-width joiner typed") << int(Typed) << "\u200D"
                                                 << "Да";
        QTest::newRow("emoji from the input method") << int(InputMethod) << "😀"
                                                     << "Да";
        // Characters are refused one by one: the two letters around the sign are kept although
        // they arrive in the same commit.
        QTest::newRow("CJK among Cyrillic from the input method") << int(InputMethod) << "я中я"
                                                                  << "Даяя";
        QTest::newRow("u-umlaut pasted") << int(Pasted) << "ü"
                                         << "Да";
        // Each refused character vanishes alone. The three spaces between them remain, which is
        // why the expected text has three in a row.
        QTest::newRow("mixed paste keeps what the code page holds") << int(Pasted) << "ок ü 中 😀!"
                                                                    << "Даок   !";
        // Characters the code page holds, for contrast.
        QTest::newRow("Cyrillic typed") << int(Typed) << "ёЖ"
                                        << "ДаёЖ";
        QTest::newRow("euro sign typed") << int(Typed) << "€"
                                         << "Да€";
        QTest::newRow("euro and numero signs pasted") << int(Pasted) << "€№"
                                                      << "Да€№";
        // Invisible like the joiner above, but the code page has a place for it, so it is
        // accepted.
        QTest::newRow("soft hyphen typed") << int(Typed) << "\u00AD"
                                           << "Да\u00AD";
    }

    void refusedCharacters() {
        QFETCH(int, input);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        PlainTextBox* box = page().StText2;
        m_fx->typeInto(box, "Да");
        QCOMPARE(box->toPlainText(), QStringLiteral("Да"));

        switch (Input(input)) {
            case Typed:
                // Split into whole code points, since an emoji takes two UTF-16 units and has to
                // arrive as one character.
                for (char32_t c : text.toUcs4()) typeCharacter(box, c);
                break;
            case Pasted:
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            case InputMethod: {
                QInputMethodEvent event;
                // An input method delivers finished text in this event without key presses, so a
                // filter on keys alone would miss it.
                event.setCommitString(text);
                QCoreApplication::sendEvent(box, &event);
                break;
            }
        }

        QCOMPARE(box->toPlainText(), expected);
        QCOMPARE(box->ansiText(), ansi(expected));
        // Typing changes only the box: the table is still the empty default and the test is not
        // marked as changed until something stores the question.
        QVERIFY(m_fx->doc().table == QuestionTable{});
        QVERIFY(!m_fx->doc().Modified);
    }

    // A title the program puts in (from a file name) keeps every character; the question
    // list reports it rather than losing a character of it.
    void titleSetByTheProgramIsKept() {
        // The code page has no "π", but setText() bypasses the filter for user input, so neither
        // the text nor the accessible description shows a refusal.
        page().Label6->setText(QStringLiteral("Физика π"));
        QCOMPARE(page().Label6->text(), QStringLiteral("Физика π"));
        QCOMPARE(page().Label6->accessibleDescription(), QString());
    }

    // Every box of the window, the one-line boxes as well, refuses what the code page
    // cannot hold and says which characters it refused, at the box, until the next key.
    void refusalIsNamedAtTheBox_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        const QString several = QStringLiteral("Эти символы нельзя сохранить в файле теста: ");
        const QString one = QStringLiteral("Этот символ нельзя сохранить в файле теста: ");
        for (const char* box : {"Label6", "EdNumAns", "EdBall2", "StText", "StText4"}) {
            QTest::addRow("%s, pi typed", box) << box << int(Typed) << "π" << one + "π";
            // Five characters are pasted but four are named: "π" comes twice and is listed once,
            // in the order of first appearance. More than one sign also selects the plural
            // wording.
            QTest::addRow("%s, four signs pasted", box)
                << box << int(Pasted) << "π²√≈π" << several + "π ² √ ≈";
            // The joiner cannot be seen, so the message gives its code point instead of the
            // character.
            QTest::addRow("%s, joiner typed", box)
                << box << int(Typed) << "\u200D" << one + "U+200D";
        }
    }

    void refusalIsNamedAtTheBox() {
        QFETCH(QString, box);
        QFETCH(int, input);
        QFETCH(QString, text);
        QFETCH(QString, words);
        auto* widget = form().findChild<QWidget*>(box);
        QVERIFY(widget);
        // The window mixes one-line and multi-line boxes. Whatever is not a QLineEdit is taken for
        // a PlainTextBox, so a name added to the data has to be one of the two.
        const auto boxText = [widget] {
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
            return static_cast<PlainTextBox*>(widget)->toPlainText();
        };
        if (qobject_cast<QLineEdit*>(widget)) QTest::mouseClick(widget, Qt::LeftButton);
        m_fx->typeInto(widget, "1");
        // Read back instead of assumed to be "1", because a box may already hold text of its own.
        const QString before = boxText();
        if (Input(input) == Typed) {
            for (char32_t c : text.toUcs4()) typeCharacter(widget, c);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(boxText(), before);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), words);
        // The tooltip's words are repeated here for screen readers.
        QCOMPARE(widget->accessibleDescription(), words);

        // The next key takes the words away again.
        typeCharacter(widget, U'2');
        QCOMPARE(boxText(), before + u'2');
        QCOMPARE(widget->accessibleDescription(), QString());
        // The description is cleared with the key itself, but a tooltip may take a moment to hide,
        // so only this check retries.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestTextBoxes)
#include "test_text_boxes.moc"
