// The question editing of the main window, driven by mouse clicks and key presses: what
// reaches the question table, when the test counts as modified, and what the window shows.

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The data tables carry these as int, because the enum is not registered as a type for QTest
// columns, and the tests turn them back with Command(command).
enum Command { Previous, Next, NewQuestion, InsertQuestion, DeleteQuestion };

// The question comes first and the answers after it, at 1 to 5. This is the order of
// m_fx->boxTexts(), so a slot and the window can be compared directly.
QList<QByteArray> textsOf(const Question& q) {
    QList<QByteArray> texts{q.question};
    for (const QByteArray& a : q.answers) texts << a;
    return texts;
}

// Right answers go round 1 to 5, so neighbouring questions differ and moving between them changes
// the selected item. With firstAnswer 1, questions 1, 2, 3, 4 and 5 get the answers 2, 3, 4, 5 and
// 1; with firstAnswer 2, question 1 starts at (2 + 1 - 1) % 5 + 1 = 3.
QList<Question> numberedQuestions(int count, int firstAnswer = 1) {
    QList<Question> questions;
    for (int i = 1; i <= count; ++i)
        questions << makeQuestion(QString::number(i), (firstAnswer + i - 1) % 5 + 1);
    return questions;
}

// One empty text for the question and five for the answers, in the order of boxTexts().
const QList<QByteArray> kEmptyBoxes(6);

}  // namespace

// The tests look at two places that may differ: the boxes of the window, read with boxTexts(), and
// the stored questions, read with slot(n), which counts from 1. Typing changes the first alone;
// the cases below pin down which actions carry it to the second. Where a command asks something,
// the answer is scripted before the command is run.
class TestEditing : public EditorTestCase {
    Q_OBJECT

private:
    // Passes a row's command to the fixture, so one test body can cover several commands.
    void run(Command command) {
        switch (command) {
            case Previous:
                m_fx->previous();
                break;
            case Next:
                m_fx->next();
                break;
            case NewQuestion:
                m_fx->newQuestion();
                break;
            case Command::InsertQuestion:
                m_fx->insertQuestion();
                break;
            case DeleteQuestion:
                m_fx->deleteQuestion();
                break;
        }
    }

private slots:
    // An answer of 0 stands for a question with no right answer. The rows pair the answer of the
    // question being left with that of the one shown next, since the outcome depends on whether
    // the selected item changes between them.
    void typedTextLeftByNavigationWithNoIsNotStored_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("currentAnswer");
        QTest::addColumn<int>("targetAnswer");
        QTest::addColumn<bool>("clickSelected");
        QTest::newRow("next, same answer") << int(Next) << 2 << 2 << false;
        QTest::newRow("next, another answer") << int(Next) << 2 << 4 << false;
        QTest::newRow("next, target without answer") << int(Next) << 2 << 0 << false;
        QTest::newRow("next, from no answer to one") << int(Next) << 0 << 3 << false;
        QTest::newRow("next, neither has an answer") << int(Next) << 0 << 0 << false;
        QTest::newRow("previous, same answer") << int(Previous) << 2 << 2 << false;
        QTest::newRow("previous, another answer") << int(Previous) << 2 << 5 << false;
        QTest::newRow("previous, target without answer") << int(Previous) << 3 << 0 << false;
        QTest::newRow("next after a click on the selected item") << int(Next) << 2 << 2 << true;
        QTest::newRow("previous after a click on the selected item")
            << int(Previous) << 1 << 4 << true;
    }

    // Question 2 is left in either direction, and both its neighbours have targetAnswer, so a row
    // means the same for Next and Previous. The three questions differ in text, which shows which
    // one is in the boxes.
    void typedTextLeftByNavigationWithNoIsNotStored() {
        QFETCH(int, command);
        QFETCH(int, currentAnswer);
        QFETCH(int, targetAnswer);
        QFETCH(bool, clickSelected);
        const QList<Question> questions = {makeQuestion("один", targetAnswer),
                                           makeQuestion("два", currentAnswer),
                                           makeQuestion("три", targetAnswer)};
        m_fx->preload(questions, 2);
        m_fx->typeInto(page().StText, "\nправка");
        m_fx->typeInto(page().StText3, " ещё");
        // A click on the item already selected stores nothing, so the typed text is still unsaved
        // and the question about keeping it must still come up.
        if (clickSelected) m_fx->clickAnswer(currentAnswer);
        // Typing alone does not mark the test as modified; the flag is raised when something is
        // stored.
        QCOMPARE(doc().Modified, false);

        // "Запомнить его?" No: the question is left as stored.
        m_fx->modal.answerMessage(MessageAnswer::No);
        run(Command(command));

        const int target = command == Next ? 3 : 1;
        QCOMPARE(doc().CurrentQuestion, target);
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: %1").arg(target));
        QCOMPARE(m_fx->boxTexts(), textsOf(questions[target - 1]));
        // The group counts items from 0 and has -1 for none, while answers count from 1 with 0 for
        // none, so subtracting 1 covers both cases.
        QCOMPARE(page().RadioGroup1->itemIndex(), targetAnswer - 1);
        // A change of the selection stores the texts just shown, so the slot stays as it was.
        for (int n = 1; n <= 3; ++n) QCOMPARE(slot(n), questions[n - 1]);
        // Showing a question with another answer moves the selection, and that move counts as a
        // change. From 2 to 4 or from 0 to 3 the test becomes modified; from 2 to 2 nothing moves,
        // and from 2 to 0 the selection is merely cleared, which does not count.
        QCOMPARE(doc().Modified, targetAnswer != 0 && targetAnswer != currentAnswer);

        // Going back needs no scripted answer, because nothing has been typed since. The boxes
        // show question 2 as it was preloaded, so the refused edit is gone from the window as well
        // as from the table.
        run(command == Next ? Previous : Next);
        QCOMPARE(m_fx->boxTexts(), textsOf(questions[1]));
        QCOMPARE(slot(2), questions[1]);
    }

    // The rule under test is that a change of the selected item stores the question, by mouse or
    // by arrow key, while a click that leaves the selection as it is does not.
    void radioRule_data() {
        QTest::addColumn<int>("shownAnswer");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expectedAnswer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("click on another item stores") << 1 << "click 3" << 3 << true;
        QTest::newRow("click on the selected item stores nothing") << 1 << "click 1" << 1 << false;
        QTest::newRow("click with no item selected stores") << 0 << "click 5" << 5 << true;
        QTest::newRow("down arrow moves the selection and stores") << 2 << "down" << 3 << true;
        QTest::newRow("up arrow moves the selection and stores") << 4 << "up" << 3 << true;
    }

    void radioRule() {
        QFETCH(int, shownAnswer);
        QFETCH(QString, action);
        QFETCH(int, expectedAnswer);
        QFETCH(bool, stored);
        const Question original = makeQuestion("Москва", shownAnswer);
        m_fx->preload({original, makeQuestion("Киев", 1)});
        // The first and the last box are edited, so storing must collect the whole set and not
        // just the box edited last.
        m_fx->typeInto(page().StText, " новое");
        m_fx->typeInto(page().StText5, "\nx");
        const QList<QByteArray> typed = m_fx->boxTexts();
        QCOMPARE(typed[0], original.question + ansi(" новое"));
        // Box 5 holds the fifth answer, which is answers[4]. A line break typed into a box is read
        // back as "\r\n".
        QCOMPARE(typed[5], original.answers[4] + "\r\nx");

        if (action.startsWith("click")) {
            // mid(6) skips "click " with its space, so "click 3" gives 3.
            m_fx->clickAnswer(action.mid(6).toInt());
        } else {
            // By the rule in the second row this click stores nothing, so what the test sees
            // afterwards comes from the arrow key alone.
            m_fx->clickAnswer(shownAnswer);  // gives the selected item the focus
            QTest::keyClick(page().RadioGroup1->button(shownAnswer - 1),
                            action == "down" ? Qt::Key_Down : Qt::Key_Up);
        }

        QCOMPARE(page().RadioGroup1->itemIndex(), expectedAnswer - 1);
        QCOMPARE(doc().Modified, stored);
        // When stored, the slot takes the six texts and the answer together; otherwise it must
        // equal the original, typed text left out.
        if (stored) {
            QCOMPARE(textsOf(slot(1)), typed);
            QCOMPARE(slot(1).rightAnswer, expectedAnswer);
        } else {
            QCOMPARE(slot(1), original);
        }
        // The picture name is not in a box, so storing the boxes must leave it as it was.
        QCOMPARE(slot(1).picture, original.picture);
        QCOMPARE(doc().QuestionCount, 2);
        QCOMPARE(doc().CurrentQuestion, 1);
    }

    void noItemSelectedAgainAfterAddingAQuestion_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("new question") << int(NewQuestion);
        QTest::newRow("insert question") << int(Command::InsertQuestion);
    }

    // Adding a question has to clear the selection. If item 2 stayed selected, a click on it for
    // the new question would be no change, and the question would not be stored.
    void noItemSelectedAgainAfterAddingAQuestion() {
        QFETCH(int, command);
        // On an empty test this makes question 1, and the click on answer 2 then stores it.
        m_fx->newQuestion();
        m_fx->clickAnswer(2);
        QCOMPARE(slot(1).rightAnswer, 2);

        run(Command(command));
        QCOMPARE(page().RadioGroup1->itemIndex(), -1);
        // The index alone would not reveal a button that still looks checked, so the buttons are
        // looked at as well.
        for (int i = 0; i < 5; ++i) QVERIFY(!page().RadioGroup1->button(i)->isChecked());

        // The same item again is a change of the selection now.
        doc().Modified = false;
        m_fx->typeInto(page().StText, "второй");
        m_fx->clickAnswer(2);
        const int current = doc().CurrentQuestion;
        // New question goes to the end and becomes number 2; insert takes the place of question 1
        // and stays at 1.
        QCOMPARE(current, command == NewQuestion ? 2 : 1);
        QCOMPARE(slot(current).question, ansi("второй"));
        QCOMPARE(slot(current).rightAnswer, 2);
        QVERIFY(doc().Modified);
    }

    void firstQuestionOfAnEmptyTest_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("new question") << int(NewQuestion);
        QTest::newRow("insert question") << int(Command::InsertQuestion);
    }

    // The first question of an empty test is a special case: text typed beforehand stays in the
    // boxes, where adding to a test that has questions clears them. The test checks that nothing
    // is stored and the flag stays down until an answer is clicked.
    void firstQuestionOfAnEmptyTest() {
        QFETCH(int, command);
        m_fx->typeInto(page().StText, "Столица России?");
        m_fx->typeInto(page().StText1, "Москва");
        m_fx->typeInto(page().StText4, "Тверь");
        const QList<QByteArray> typed = m_fx->boxTexts();
        // Kept so that the check below holds whether or not the image box is visible in a window
        // with no question.
        const bool imageVisible = page().Image1->isVisible();

        run(Command(command));

        QCOMPARE(m_fx->boxTexts(), typed);
        QCOMPARE(page().RadioGroup1->itemIndex(), -1);
        // The total stays blank although the count is now 1; the label is filled in when a
        // question is added to a test that already has some.
        QCOMPARE(page().Label1->text(), QString());
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 1"));
        QVERIFY(page().SpeedButton6->isEnabled());
        QVERIFY(!page().SpeedButton4->isEnabled());
        QCOMPARE(page().Image1->isVisible(), imageVisible);
        QCOMPARE(doc().QuestionCount, 1);
        QCOMPARE(doc().CurrentQuestion, 1);
        QVERIFY(!doc().Modified);
        QVERIFY(slot(1).isEmpty());

        // What the boxes hold becomes question 1 once it is stored.
        m_fx->clickAnswer(1);
        // The click moves the selection from none to item 1, and by the radio rule that stores the
        // boxes, including what was typed before the question existed.
        QCOMPARE(textsOf(slot(1)), typed);
        QCOMPARE(slot(1).rightAnswer, 1);
        QVERIFY(doc().Modified);
    }

    void newQuestionAppendsAfterTheLast_data() {
        QTest::addColumn<int>("current");
        QTest::newRow("current is the first") << 1;
        QTest::newRow("current is in the middle") << 2;
        QTest::newRow("current is the last") << 3;
    }

    // The new question goes after the last one wherever the user stands, so the question left and
    // the place of the new one differ in two of the three rows.
    void newQuestionAppendsAfterTheLast() {
        QFETCH(int, current);
        QList<Question> questions = numberedQuestions(3);
        questions[current - 1].picture = "current.bmp";
        // The picture file is written before preload shows the question, so that the image box has
        // something to display from the start.
        QVERIFY(writePicture(m_fx->picturePath("current.bmp"), "BMP"));
        m_fx->preload(questions, current);
        m_fx->typeInto(page().StText, " правка");
        const QList<QByteArray> typed = m_fx->boxTexts();
        QVERIFY(page().Image1->isVisible());

        // No answer to a message is scripted: unlike moving to a neighbour, adding a question
        // stores the edited one without asking.
        m_fx->newQuestion();

        // The question left is stored first, its picture name untouched.
        Question edited = questions[current - 1];
        edited.question = typed[0];
        // Just the slot of the question left has changed, and by its typed text alone. Slot 4
        // counts as a question already but stays empty until it is stored.
        for (int n = 1; n <= 3; ++n) QCOMPARE(slot(n), n == current ? edited : questions[n - 1]);
        QVERIFY(slot(4).isEmpty());
        QCOMPARE(doc().QuestionCount, 4);
        QCOMPARE(doc().CurrentQuestion, 4);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 4"));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 4"));
        QCOMPARE(m_fx->boxTexts(), kEmptyBoxes);
        QCOMPARE(page().RadioGroup1->itemIndex(), -1);
        QVERIFY(doc().Modified);
        // The picture of the question just left stays on view.
        QVERIFY(page().Image1->isVisible());
        QVERIFY(page().SpeedButton4->isEnabled());
    }

    // An empty edit types nothing, so those rows show the shift alone. The last row adds typed
    // text, to see that it is stored before the questions move.
    void insertQuestion_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("edit");
        QTest::newRow("at 1 of 3") << 1 << QString();
        QTest::newRow("at 2 of 3") << 2 << QString();
        QTest::newRow("at 3 of 3") << 3 << QString();
        QTest::newRow("at 1 of 3 after an edit") << 1 << QStringLiteral(" изменён");
    }

    void insertQuestion() {
        QFETCH(int, current);
        QFETCH(QString, edit);
        QList<Question> questions = numberedQuestions(3);
        for (int i = 0; i < 3; ++i)
            questions[i].picture = ansi(QStringLiteral("рис%1.bmp").arg(i + 1));
        QVERIFY(writePicture(m_fx->picturePath(QStringLiteral("рис%1.bmp").arg(current)), "BMP"));
        m_fx->preload(questions, current);
        m_fx->typeInto(page().StText, edit);
        // The table as it must be just before the shift: the typed text is already part of the
        // current question.
        QList<Question> old = questions;
        old[current - 1].question += ansi(edit);

        m_fx->insertQuestion();

        // The new question takes position `current`; the slot still holds a copy of the
        // question that stood there, picture name included, until it is stored.
        QList<Question> expected = old;
        // Inserting at 2 of 3 gives questions 1, 2, 2, 3: the old question 2 moves to slot 3 and
        // its copy stays in slot 2. The boxes are empty all the same, so window and slot disagree
        // until the new question is stored.
        expected.insert(current - 1, old[current - 1]);
        for (int n = 1; n <= 4; ++n) QCOMPARE(slot(n), expected[n - 1]);
        QVERIFY(slot(5).isEmpty());
        QCOMPARE(doc().QuestionCount, 4);
        QCOMPARE(doc().CurrentQuestion, current);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 4"));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: %1").arg(current));
        QCOMPARE(m_fx->boxTexts(), kEmptyBoxes);
        QCOMPARE(page().RadioGroup1->itemIndex(), -1);
        QVERIFY(doc().Modified);
        QVERIFY(page().Image1->isVisible());  // the picture the new question carries
        QVERIFY(page().SpeedButton4->isEnabled());

        // Moving on without storing ("Запомнить его?" No) leaves the old question at both
        // positions.
        m_fx->modal.answerMessage(MessageAnswer::No);
        m_fx->next();
        // The question that was pushed down now stands one further on, and its text comes from the
        // table, with the edit in it.
        QCOMPARE(doc().CurrentQuestion, current + 1);
        QCOMPARE(m_fx->boxTexts(), textsOf(old[current - 1]));
        for (int n = 1; n <= 4; ++n) QCOMPARE(slot(n), expected[n - 1]);
    }

    // Two rows give the questions the same right answer. The selection then does not move when the
    // next question is shown, so the boxes and the picture have to be refreshed without help from
    // a change of selection.
    void deleteQuestion_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("sameAnswers");  // then showing the next changes no selection
        QTest::newRow("last of 5") << 5 << 5 << false;
        QTest::newRow("middle of 5") << 5 << 3 << false;
        QTest::newRow("first of 5") << 5 << 1 << false;
        QTest::newRow("last of 5, answers alike") << 5 << 5 << true;
        QTest::newRow("middle of 5, answers alike") << 5 << 3 << true;
        QTest::newRow("the only one") << 1 << 1 << false;
    }

    // Deleting moves the later questions down by one and shows the one that took the place, or the
    // new last one. The rows cover the end, the middle, the beginning and a test left empty.
    void deleteQuestion() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(bool, sameAnswers);
        QList<Question> questions = numberedQuestions(count, 2);
        for (int i = 1; i <= count; ++i) {
            if (sameAnswers) questions[i - 1].rightAnswer = 3;
            const QString name = QStringLiteral("p%1.bmp").arg(i);
            questions[i - 1].picture = ansi(name);
            // Pictures have sizes of their own, 11 x 11 for question 1 up to 15 x 15 for question
            // 5, so the size on view tells which picture was loaded.
            QVERIFY(writePicture(m_fx->picturePath(name), "BMP", QSize(10 + i, 10 + i)));
        }
        m_fx->preload(questions, current);
        // This text is dropped together with the question, and no message is scripted, as the
        // deletion does not ask about it.
        m_fx->typeInto(page().StText, "не сохранится");

        m_fx->deleteQuestion();

        QList<Question> expected = questions;
        expected.removeAt(current - 1);
        // After deleting 5 of 5 question 4 is shown, after 3 of 5 it is again number 3, and after
        // the only one it is 0, which means no question.
        const int shown = std::min(current, count - 1);
        for (int n = 1; n < count; ++n) QCOMPARE(slot(n), expected[n - 1]);
        // The slot behind the new last question must be cleared, or it would keep a second copy of
        // the question that moved down.
        QVERIFY(slot(count).isEmpty());
        QCOMPARE(doc().QuestionCount, count - 1);
        QCOMPARE(doc().CurrentQuestion, shown);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: %1").arg(count - 1));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: %1").arg(shown));
        QVERIFY(doc().Modified);
        // With nothing left there is no expected[shown - 1] to compare with, so the empty window
        // is checked here and the test ends.
        if (shown == 0) {
            QCOMPARE(m_fx->boxTexts(), kEmptyBoxes);
            QCOMPARE(page().RadioGroup1->itemIndex(), -1);
            QVERIFY(!page().Image1->isVisible());
            QVERIFY(!page().SpeedButton6->isEnabled());
            return;
        }
        const Question& q = expected[shown - 1];
        QCOMPARE(m_fx->boxTexts(), textsOf(q));
        QCOMPARE(page().RadioGroup1->itemIndex(), q.rightAnswer - 1);
        QVERIFY(page().Image1->isVisible());
        // Gives the number the shown question had before the deletion, which its picture size is
        // based on. Deleting 5 of 5 shows 4, which was 4 and measures 14; deleting 3 of 5 shows 3,
        // which was 4 and measures 14 too; deleting 1 of 5 shows 1, which was 2 and measures 12.
        const int original = shown < current ? shown : shown + 1;
        QCOMPARE(page().Image1->picture().size(), QSize(10 + original, 10 + original));
        QVERIFY(page().SpeedButton6->isEnabled());
    }

    void commandsAtTheirLimitsDoNothing_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("command");
        QTest::newRow("previous on the first") << 3 << 1 << int(Previous);
        QTest::newRow("next on the last") << 3 << 3 << int(Next);
        QTest::newRow("previous on the only one") << 1 << 1 << int(Previous);
        QTest::newRow("next on the only one") << 1 << 1 << int(Next);
        QTest::newRow("delete on an empty test") << 0 << 0 << int(DeleteQuestion);
        QTest::newRow("previous on an empty test") << 0 << 0 << int(Previous);
        QTest::newRow("next on an empty test") << 0 << 0 << int(Next);
    }

    void commandsAtTheirLimitsDoNothing() {
        QFETCH(int, questions);
        QFETCH(int, current);
        QFETCH(int, command);
        // With 0 questions preload is left out, and the window stays as it was opened.
        if (questions > 0) m_fx->preload(numberedQuestions(questions), current);
        // Unsaved text is put in on purpose: a command that cannot move must neither ask about it
        // nor clear it.
        m_fx->typeInto(page().StText2, "набранный текст");
        const QString before = page().describeState();

        run(Command(command));

        // Comparing the whole described state covers what separate checks might leave out, for
        // example a label rewritten by a command that did nothing else.
        QCOMPARE(page().describeState(), before);
        QVERIFY(m_fx->modal.messages.isEmpty());
    }

    void fullTestTakesNoMoreQuestions_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("new question") << int(NewQuestion);
        QTest::newRow("insert question") << int(Command::InsertQuestion);
    }

    // A full test must refuse before it changes anything. The current question is in the middle
    // and has unsaved text, so a command that stored or shifted first and checked the limit later
    // would be caught.
    void fullTestTakesNoMoreQuestions() {
        QFETCH(int, command);
        m_fx->preload(numberedQuestions(MaxQuestions), 50);
        m_fx->typeInto(page().StText, " правка");
        // A copy of the whole table, since the document's own one is what the command might
        // change.
        const QuestionTable table = doc().table;
        const QString before = page().describeState();
        m_fx->modal.answerMessage();

        run(Command(command));

        QVERIFY(doc().table == table);
        QCOMPARE(page().describeState(), before);
        QCOMPARE(m_fx->modal.messages.size(), 1);
        const MessageRequest& message = m_fx->modal.messages.first();
        QCOMPARE(message.kind, MessageKind::Message);
        QCOMPARE(message.caption, QStringLiteral("Ошибка!"));
        QCOMPARE(message.text, QStringLiteral("В тесте уже 100 вопросов, больше добавить нельзя."));
    }

    // Reaches the limit as a user would. A new question stores the text typed for the one before,
    // so after 100 rounds slot 99 holds "99" while "100" is still in the box alone.
    void hundredQuestionsByClicks() {
        for (int i = 1; i <= MaxQuestions; ++i) {
            m_fx->newQuestion();
            m_fx->typeInto(page().StText, QString::number(i));
        }
        QCOMPARE(doc().QuestionCount, MaxQuestions);
        QCOMPARE(doc().CurrentQuestion, MaxQuestions);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 100"));
        QCOMPARE(slot(99).question, QByteArray("99"));
        QVERIFY(slot(MaxQuestions).isEmpty());  // typed, not stored yet

        // The hundred and first is refused with one message. Slot 100 stays empty and the box
        // keeps its text, so the refusal comes before the current question is stored.
        m_fx->modal.answerMessage();
        m_fx->newQuestion();
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(doc().QuestionCount, MaxQuestions);
        QVERIFY(slot(MaxQuestions).isEmpty());
        QCOMPARE(page().StText->ansiText(), QByteArray("100"));
    }

    // With the table full there is no slot behind the last one to copy from, so the end of the
    // shift is checked by itself.
    void deletingOneOfHundredEmptiesSlot100() {
        const QList<Question> questions = numberedQuestions(MaxQuestions);
        m_fx->preload(questions, 37);

        m_fx->deleteQuestion();

        QCOMPARE(doc().QuestionCount, 99);
        for (int n = 1; n <= 36; ++n) QCOMPARE(slot(n), questions[n - 1]);
        // Slot n now holds what was question n + 1, which is questions[n] in the list that counts
        // from 0: slot 37 holds question 38, and slot 99 holds question 100.
        for (int n = 37; n <= 99; ++n) QCOMPARE(slot(n), questions[n]);
        QVERIFY(slot(MaxQuestions).isEmpty());
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 37"));
        QCOMPARE(m_fx->boxTexts(), textsOf(questions[37]));
    }

    // There are two ways to have no current question, a window just opened and a test emptied by
    // deletion, and a click on an answer must treat them alike.
    void answerClickWithoutQuestionChangesNoSlot_data() {
        QTest::addColumn<bool>("afterDeletingTheLast");
        QTest::newRow("fresh window") << false;
        QTest::newRow("after the only question was deleted") << true;
    }

    void answerClickWithoutQuestionChangesNoSlot() {
        QFETCH(bool, afterDeletingTheLast);
        if (afterDeletingTheLast) {
            m_fx->preload({makeQuestion("один", 1)});
            m_fx->deleteQuestion();
            // The deletion has raised the flag, so it is lowered here to let the last check see
            // the effect of the click alone.
            doc().Modified = false;
        }
        m_fx->typeInto(page().StText, "текст без вопроса");

        m_fx->clickAnswer(3);

        QCOMPARE(page().RadioGroup1->itemIndex(), 2);
        // With current question 0 there is no slot to store into, so the table must equal a fresh
        // one, text and answer left out. The item is selected in the window all the same, and the
        // test counts as modified.
        QVERIFY(doc().table == QuestionTable{});
        QCOMPARE(doc().QuestionCount, 0);
        QCOMPARE(doc().CurrentQuestion, 0);
        QVERIFY(doc().Modified);
    }
};

// The tests drive real widgets, and the main() from QTEST_MAIN creates the application object they
// need before the first test starts.
QTEST_MAIN(TestEditing)
#include "test_editing.moc"
