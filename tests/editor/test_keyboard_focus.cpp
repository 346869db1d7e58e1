// Keyboard focus in the main window, driven by real Tab, Shift+Tab, arrow and Space keys:
// where the focus is at start, which controls Tab stops at, and the radio group's rule that
// only the selected item is a tab stop.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"

using namespace vopralis;
using namespace vopralis::testing;

class TestKeyboardFocus : public EditorTestCase {
    Q_OBJECT

private:
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    // The names the focus visits on `steps` presses of Tab (or Shift+Tab) from where it is.
    QStringList walk(int steps, bool backwards = false) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            names << focusedName();
        }
        return names;
    }

    static QStringList boxesAfterRadioGroup() {
        return {QStringLiteral("EdNumAns"), QStringLiteral("EdTime"),  QStringLiteral("EdBall4"),
                QStringLiteral("EdBall3"),  QStringLiteral("EdBall2"), QStringLiteral("StText"),
                QStringLiteral("Label6"),   QStringLiteral("StText1"), QStringLiteral("StText2"),
                QStringLiteral("StText3"),  QStringLiteral("StText4"), QStringLiteral("StText5")};
    }

private slots:
    void focusAtStartIsTheFirstSettingBox() {
        QCOMPARE(focusedName(), QStringLiteral("EdNumAns"));
        // A Space there goes into the box: no answer is selected and nothing is modified.
        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(page().RadioGroup1->itemIndex(), -1);
        QVERIFY(!doc().Modified);
    }

    void withNoAnswerSelectedTabPassesOverTheGroup() {
        QStringList cycle = boxesAfterRadioGroup();
        cycle.removeFirst();
        cycle << QStringLiteral("EdNumAns");
        QCOMPARE(walk(cycle.size()), cycle);
        QCOMPARE(walk(1, true), QStringList{QStringLiteral("StText5")});
    }

    void theSelectedAnswerIsTheTabStop_data() {
        QTest::addColumn<int>("shown");      // right answer of the question shown
        QTest::addColumn<int>("afterNext");  // right answer of the next question
        QTest::newRow("3 then 5") << 3 << 5;
        QTest::newRow("1 then 4") << 1 << 4;
        QTest::newRow("5 then 2") << 5 << 2;
    }
    void theSelectedAnswerIsTheTabStop() {
        QFETCH(int, shown);
        QFETCH(int, afterNext);
        m_fx->preload({makeQuestion(QStringLiteral("a"), shown),
                       makeQuestion(QStringLiteral("b"), afterNext)});
        const auto item = [](int k) { return QStringLiteral("RadioGroup1Item%1").arg(k); };
        page().EdNumAns->setFocus(Qt::TabFocusReason);
        QCOMPARE(walk(1, true), QStringList{item(shown)});
        // Then on to the settings, and the whole way round back to the selected item.
        QCOMPARE(walk(boxesAfterRadioGroup().size() + 1), boxesAfterRadioGroup() << item(shown));
        // The next question's answer, selected by the program, becomes the tab stop.
        m_fx->next();
        page().EdNumAns->setFocus(Qt::TabFocusReason);
        QCOMPARE(walk(1, true), QStringList{item(afterNext)});
    }

    void arrowKeysMoveTheSelectionAndStoreIt() {
        m_fx->preload({makeQuestion(QStringLiteral("a"), 3)});
        page().EdNumAns->setFocus(Qt::TabFocusReason);
        walk(1, true);
        QCOMPARE(focusedName(), QStringLiteral("RadioGroup1Item3"));
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("RadioGroup1Item4"));
        QCOMPARE(page().RadioGroup1->itemIndex(), 3);
        QCOMPARE(slot(1).rightAnswer, 4);
        QVERIFY(doc().Modified);
        QTest::keyClick(focused(), Qt::Key_Up);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(slot(1).rightAnswer, 2);
        // The item now selected is the one Tab comes back to.
        page().EdNumAns->setFocus(Qt::TabFocusReason);
        QCOMPARE(walk(1, true), QStringList{QStringLiteral("RadioGroup1Item2")});
    }

    void aClickOnAnAnswerMakesItTheTabStop() {
        m_fx->preload({makeQuestion(QStringLiteral("a"), 1)});
        m_fx->clickAnswer(4);
        QCOMPARE(slot(1).rightAnswer, 4);
        page().EdNumAns->setFocus(Qt::TabFocusReason);
        QCOMPARE(walk(1, true), QStringList{QStringLiteral("RadioGroup1Item4")});
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "test_keyboard_focus.moc"
