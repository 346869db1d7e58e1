// A teacher's whole road with the keyboard only: a new test of two questions typed and
// marked, paged through, a question inserted, given a picture and deleted again, the
// settings and title filled in, saved, listed, opened again, and the program left through
// its menu. Only the file dialogs are answered by the scripted stand-in.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "editor_fixture.h"
#include "event_loop.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"
#include "typing.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

void press(QKeySequence key) { QTest::keySequence(QApplication::focusWidget(), key); }
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class TestKeyboardRoad : public EditorTestCase {
    Q_OBJECT

    // Tab until the widget has the focus, as a user moves through the window.
    void tabTo(QWidget* widget) {
        for (int i = 0; i < 30 && QApplication::focusWidget() != widget; ++i) press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    void type(QWidget* box, const QString& text) {
        tabTo(box);
        TypeText(box, text);
    }

    // The question and its five answers, each reached by Tab, then the correct answer
    // picked with the keys of the radio group.
    void typeQuestion(const QString& question, const QStringList& answers, int right) {
        type(page().StText, question);
        for (int k = 1; k <= AnswersPerQuestion; ++k) type(page().answerBox(k), answers[k - 1]);
        // Tab passes over the radio group while no item is selected: Ctrl+1 marks the first
        // item, and with it the group has the focus, where Down moves the mark.
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(QApplication::focusWidget(), page().RadioGroup1->button(0));
        for (int k = 1; k < right; ++k) press(Qt::Key_Down);
        QVERIFY(page().RadioGroup1->button(right - 1)->isChecked());
    }

private slots:
    void road() {
        const QString answer = m_fx->exeDir() + "Answer/";
        QVERIFY(writePicture(m_fx->picturePath("map.bmp"), "BMP"));

        // A new question into the empty test.
        press(QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 1"));
        typeQuestion(QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "6", "7"}, 2);
        press(QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 2"));
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 2"));
        typeQuestion(QStringLiteral("Столица Франции?"),
                     {QStringLiteral("Лондон"), QStringLiteral("Рим"), QStringLiteral("Париж"),
                      QStringLiteral("Мадрид"), QStringLiteral("Берлин")},
                     3);

        // Paging back and forth.
        press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
        QCOMPARE(page().StText->toPlainText(), QStringLiteral("Сколько будет 2 + 2?"));
        QVERIFY(page().RadioGroup1->button(1)->isChecked());
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        QCOMPARE(page().StText2->toPlainText(), QStringLiteral("Рим"));

        // A question inserted, stored by its key, given a picture, which is removed again,
        // and then deleted.
        press(QKeySequence(Qt::CTRL | Qt::Key_I));
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 3"));
        type(page().StText, QStringLiteral("Лишний вопрос"));
        press(QKeySequence(Qt::CTRL | Qt::Key_Return));
        QCOMPARE(slot(2).question, ansi(QStringLiteral("Лишний вопрос")));
        m_fx->modal.chooseFile(m_fx->picturePath("map.bmp"));
        press(QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(slot(2).picture, QByteArray("map.bmp"));
        QVERIFY(page().SpeedButton4->isEnabled());
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QVERIFY(slot(2).picture.isEmpty());
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 2"));
        QCOMPARE(page().StText->toPlainText(), QStringLiteral("Столица Франции?"));

        // The time, the title, then saving as a plain file.
        tabTo(page().EdTime);
        press(Qt::Key_A, Qt::ControlModifier);
        TypeText(page().EdTime, "30");
        type(page().Label6, QStringLiteral("География"));
        m_fx->modal.chooseFile(answer + "road.txt");
        press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(m_fx->modal.fileRequests.last().fileName, QStringLiteral("География"));
        const QByteArray expected =
            "10 30 90 75 60\r\n" + ansi(QStringLiteral("Сколько будет 2 + 2?")) +
            "\r\n3\r\n*4\r\n5\r\n6\r\n7\r\n\r\n" +
            ansi(QStringLiteral("Столица Франции?\r\nЛондон\r\nРим\r\n*Париж\r\nМадрид\r\n"
                                "Берлин\r\n\r\n"));
        QCOMPARE(readFileBytes(answer + "road.txt"), expected);
        QVERIFY(!doc().Modified);
        QVERIFY(m_fx->modal.messages.isEmpty());

        // The question list, then the saved test opened again.
        m_fx->modal.chooseFile(answer + "list.txt");
        press(QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(readFileBytes(answer + "list.txt"),
                 ansi(QStringLiteral(
                     "География\r\n1. Сколько будет 2 + 2?\r\n2. Столица Франции?\r\n")));
        m_fx->modal.chooseFile(answer + "road.txt");
        press(QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(page().Label6->text(), QStringLiteral("road"));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 1"));
        QCOMPARE(page().EdTime->text(), QStringLiteral("30"));

        // Leaving through the menu: Alt reaches the menu bar, Down opens the first menu,
        // Up comes round to its last item, "Выход". Opening marked the test modified, so
        // the program asks; No leaves.
        m_fx->modal.answerMessage(MessageAnswer::No);
        QVERIFY(EndsProgram([&] {
            press(Qt::Key_Alt);
            QTRY_COMPARE(QApplication::focusWidget(), form().menuBar());
            press(Qt::Key_Down);
            QTRY_VERIFY(page().N1->isVisible());
            QTest::keyClick(page().N1, Qt::Key_Up);
            QCOMPARE(page().N1->activeAction(), page().mnuExit);
            QTest::keyClick(page().N1, Qt::Key_Return);
        }));
        QCOMPARE(m_fx->modal.messages.last().caption, QStringLiteral("Confirm"));
    }
};

QTEST_MAIN(TestKeyboardRoad)
#include "test_keyboard_road.moc"
