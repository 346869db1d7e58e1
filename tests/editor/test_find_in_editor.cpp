// "Найти..." (Ctrl+F) and "Заменить..." (Ctrl+H) in the real window, by keys and clicks: the
// walk from hit to hit across questions with the hit selected in its box, the options,
// Replace and Replace all (one step of "Отменить" each), and the characters the test file
// cannot hold refused in the fields as in the boxes.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ansi.h"
#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Drives the search window over three small questions loaded into the editor and checks the
// outcome in three places: the document's stored questions, the selection in the boxes and the
// window's status line. Each test loads the questions first, then sends the shortcut, types a
// pattern and presses keys or buttons. Stored text is compared as bytes made by ansi(), while
// selections and statuses are compared as QString. The order matters, since every hit is looked
// for from where the step before left off.
Question question(const QString& text, const QString& firstAnswer) {
    Question q = makeQuestion(QStringLiteral("x"), 1);
    q.question = ansi(text);
    q.answers[0] = ansi(firstAnswer);
    return q;
}

}  // namespace

// Qt Test runs the private slots as tests; the helpers above them are plain private methods, so
// they are not run by themselves. A slot ending in _data supplies the rows for the test of the
// same name.
class TestFindInEditor : public EditorTestCase {
    Q_OBJECT

    // Three questions; "море" in question 1's text (second line), in question 2's first
    // answer as "Море", and in question 3's text as "моря" only.
    void prepare() {
        m_fx->preload(
            {question(QStringLiteral("Где лежит\r\nКаспийское море?"), QStringLiteral("Азия")),
             question(QStringLiteral("Какое озеро самое глубокое?"), QStringLiteral("Море Байкал")),
             question(QStringLiteral("Берега моря"), QStringLiteral("нет"))});
    }

    QLineEdit* findField() { return page().findPart<QLineEdit>(QStringLiteral("EdFind")); }
    QString status() { return page().findPart<QLabel>(QStringLiteral("LbFindStatus"))->text(); }
    // Sends the shortcut to the question's box, then waits until the window is visible and active
    // and its field has the focus. Only then is the pattern typed, so the keystrokes go to the
    // field and not to the question.
    void openFind(const QKeySequence& key, const QString& pattern) {
        QTest::keySequence(page().StText, key);
        QVERIFY(page().findWindow());
        QTRY_VERIFY(page().findWindow()->isVisible());
        QVERIFY(becomesActive(page().findWindow()));
        QCOMPARE(QApplication::focusWidget(), findField());
        m_fx->typeInto(findField(), pattern);
    }
    // The selected text of box `field` (0: the question's).
    QString selected(int field) {
        // Answer boxes are counted from 1 but stored answers from 0: selected(1) shows text that
        // is kept in answers[0].
        PlainTextBox* box = field == 0 ? page().StText : page().answerBox(field);
        return box->textCursor().selectedText();
    }

private slots:
    void walksFromHitToHit() {
        prepare();
        openFind(QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("море"));
        // Without the replacing row.
        QVERIFY(!page().findPart<QLineEdit>(QStringLiteral("EdReplace"))->isVisible());
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(doc().CurrentQuestion, 1);
        QCOMPARE(selected(0), QStringLiteral("море"));
        // After the line break: the box's position, not the stored bytes'.
        QCOMPARE(page().StText->textCursor().selectionStart(), 21);
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(doc().CurrentQuestion, 2);
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 2"));
        QCOMPARE(selected(1), QStringLiteral("Море"));
        // Question 3 has only "моря", so the third search finds nothing further on and wraps to
        // question 1.
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(doc().CurrentQuestion, 1);
        QCOMPARE(status(), QStringLiteral("Поиск продолжен с начала теста."));
        // Going back from the first hit wraps the other way, to the last one, in question 2.
        QTest::mouseClick(page().findPart<QPushButton>(QStringLiteral("BtFindPrevious")),
                          Qt::LeftButton);
        QCOMPARE(doc().CurrentQuestion, 2);
        // Case counts when asked: "Море" is not "море".
        auto* matchCase = page().findPart<QCheckBox>(QStringLiteral("CbMatchCase"));
        // A click without a point lands in the widget's centre, which can lie beside the box and
        // its label when the widget is wide; this one aims at the left edge.
        QTest::mouseClick(matchCase, Qt::LeftButton, {}, QPoint(6, matchCase->height() / 2));
        QVERIFY(matchCase->isChecked());
        QTest::keyClick(findField(), Qt::Key_F3);
        QCOMPARE(doc().CurrentQuestion, 1);
        // With case counted one hit is left, so searching on from it comes round to the same
        // question.
        QTest::keyClick(findField(), Qt::Key_F3);
        QCOMPARE(doc().CurrentQuestion, 1);
        // Searching, wrapping and changing an option leave the document unmodified.
        QVERIFY(!doc().Modified);
    }

    void asksAboutAChangedQuestion() {
        prepare();
        // The edit makes leaving question 1 a matter for a message, and the only hit for "байкал"
        // is in question 2.
        m_fx->typeInto(page().StText, QStringLiteral(" правка"));
        openFind(QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("байкал"));
        // The answer is set before the key press, because the message comes up while that key is
        // being handled.
        m_fx->modal.answerMessage(MessageAnswer::Cancel);
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(m_fx->modal.messages.size(), 1);
        // Cancel keeps the edited question current; the same search is then repeated and answered
        // with Yes.
        QCOMPARE(doc().CurrentQuestion, 1);
        m_fx->modal.answerMessage(MessageAnswer::Yes);
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(doc().CurrentQuestion, 2);
        QCOMPARE(selected(1), QStringLiteral("Байкал"));
        // Yes stored the typed text in question 1 before the move to question 2.
        QVERIFY(slot(1).question.endsWith(ansi(QStringLiteral(" правка"))));
    }

    void notFound() {
        prepare();
        openFind(QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("океан"));
        QTest::keyClick(findField(), Qt::Key_Return);
        QCOMPARE(status(), QStringLiteral("Не найдено: «океан»."));
        QCOMPARE(doc().CurrentQuestion, 1);
    }

    // The scope is the index in the combo box. With 0 both hits are replaced, with 1 only the one
    // in question 1's text, with 2 only the one in question 2's answer. The replacement goes in as
    // typed: "Море Байкал" becomes "озеро Байкал", without a capital.
    void replaceAllIsOneStep_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("secondAnswer");
        QTest::newRow("questions and answers") << 0 << 2 << "Где лежит\r\nКаспийское озеро?"
                                               << "озеро Байкал";
        QTest::newRow("questions only") << 1 << 1 << "Где лежит\r\nКаспийское озеро?"
                                        << "Море Байкал";
        QTest::newRow("answers only") << 2 << 1 << "Где лежит\r\nКаспийское море?"
                                      << "озеро Байкал";
    }
    void replaceAllIsOneStep() {
        QFETCH(int, scope);
        QFETCH(int, replaced);
        QFETCH(QString, firstText);
        QFETCH(QString, secondAnswer);
        prepare();
        // Describes all the questions before the change, so that the undo can be checked against
        // the whole test and not just the replaced places.
        const QString before = EditorPage::describeQuestions(doc());
        openFind(QKeySequence(Qt::CTRL | Qt::Key_H), QStringLiteral("море"));
        auto* replacement = page().findPart<QLineEdit>(QStringLiteral("EdReplace"));
        QVERIFY(replacement->isVisible());
        QTest::mouseClick(replacement, Qt::LeftButton);
        m_fx->typeInto(replacement, QStringLiteral("озеро"));
        auto* where = page().findPart<QComboBox>(QStringLiteral("CbFindScope"));
        where->setFocus();
        // Each Down moves one entry on, so the count of presses equals the index only if the list
        // starts at entry 0; the next check confirms it.
        for (int i = 0; i < scope; ++i) QTest::keyClick(where, Qt::Key_Down);
        QCOMPARE(where->currentIndex(), scope);
        QTest::mouseClick(page().findPart<QPushButton>(QStringLiteral("BtReplaceAll")),
                          Qt::LeftButton);
        QCOMPARE(status(), QStringLiteral("Заменено: %1.").arg(replaced));
        QCOMPARE(slot(1).question, ansi(firstText));
        QCOMPARE(slot(2).answers[0], ansi(secondAnswer));
        // "моря" is not "море".
        QCOMPARE(slot(3).question, ansi(QStringLiteral("Берега моря")));
        // The box on screen must show the new text too, not only the stored question.
        QCOMPARE(page().StText->ansiText(), slot(1).question);
        QVERIFY(doc().Modified);
        // A single undo has to bring back both questions, though in the first row the replacements
        // lie in two of them.
        QTest::keySequence(page().StText, UndoKey());
        QCOMPARE(EditorPage::describeQuestions(doc()), before);
        QCOMPARE(page().StText->ansiText(), ansi(QStringLiteral("Где лежит\r\nКаспийское море?")));
        QCOMPARE(slot(2).answers[0], ansi(QStringLiteral("Море Байкал")));
    }

    void replaceOneHitThenTheNext() {
        prepare();
        openFind(QKeySequence(Qt::CTRL | Qt::Key_H), QStringLiteral("море"));
        auto* replacement = page().findPart<QLineEdit>(QStringLiteral("EdReplace"));
        QTest::mouseClick(replacement, Qt::LeftButton);
        m_fx->typeInto(replacement, QStringLiteral("озеро"));
        auto* replace = page().findPart<QPushButton>(QStringLiteral("BtReplace"));
        // The first click finds, the second replaces and finds the next.
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(selected(0), QStringLiteral("море"));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(slot(1).question, ansi(QStringLiteral("Где лежит\r\nКаспийское озеро?")));
        QCOMPARE(doc().CurrentQuestion, 2);
        QCOMPARE(selected(1), QStringLiteral("Море"));
        // Question 2 is current by now, yet the undo reaches back to the replacement made in
        // question 1.
        QTest::keySequence(page().StText, UndoKey());
        QCOMPARE(slot(1).question, ansi(QStringLiteral("Где лежит\r\nКаспийское море?")));
    }

    void refusesWhatTheFileCannotHold() {
        prepare();
        openFind(QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("мо"));
        // The Chinese character is dropped, and the "р" after it still arrives: "мо" becomes
        // "мор", so the refusal does not block further typing.
        typeCharacter(findField(), U'\u4E2D');
        typeCharacter(findField(), U'р');
        QCOMPARE(findField()->text(), QStringLiteral("мор"));
    }

    void keysFromASettingField() {
        prepare();
        page().EdTime->setFocus();
        QTest::keySequence(page().EdTime, QKeySequence(Qt::CTRL | Qt::Key_H));
        // The pointer is tested first, as the window may not exist until the shortcut has been
        // handled.
        QTRY_VERIFY(page().findWindow() && page().findWindow()->isVisible());
        QCOMPARE(page().findWindow()->windowTitle(), QStringLiteral("Найти и заменить"));
        // Closed between the two shortcuts, so that the second one has to show the window again,
        // now under the title for finding only.
        page().findWindow()->close();
        page().EdTime->setFocus();
        QTest::keySequence(page().EdTime, QKeySequence(Qt::CTRL | Qt::Key_F));
        QTRY_VERIFY(page().findWindow()->isVisible());
        QCOMPARE(page().findWindow()->windowTitle(), QStringLiteral("Найти"));
    }
};

QTEST_MAIN(TestFindInEditor)
#include "test_find_in_editor.moc"
