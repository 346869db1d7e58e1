// The question on screen that is not stored: "Запомнить вопрос" by its key, and the question
// "Сохранить как..." asks before it writes, with its three answers.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The number in the text is the slot on screen, so the test that expects it has to preload two
// questions and show the second.
const QString kAsked =
    QStringLiteral("Вопрос 2 изменён на экране, но не запомнен. Запомнить его перед сохранением?");

}  // namespace

// The tests keep two states apart: what the boxes of page() show and what slot() reads from the
// stored table. Typing changes the first only, until a command stores it.
class TestUnstoredQuestion : public EditorTestCase {
    Q_OBJECT

private slots:
    // Qt gives the main Return and the keypad Enter different key codes, so each needs its own
    // row; the shortcut() check in the test sees only the action's primary shortcut.
    void storeQuestionKey_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return);
        QTest::newRow("Ctrl+Enter on the keypad") << int(Qt::Key_Enter);
    }

    void storeQuestionKey() {
        QFETCH(int, key);
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2)}, 2);
        m_fx->typeInto(page().StText1, QStringLiteral(" правка"));
        const QByteArray shown = page().StText1->ansiText();
        // Without this check the comparison after the key press would also pass if typing alone
        // changed the table.
        QVERIFY(slot(2).answers[0] != shown);
        QTest::keyClick(page().StText1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(slot(2).answers[0], shown);
        QCOMPARE(page().StText1->ansiText(), shown);  // the key typed nothing into the box
        QVERIFY(doc().Modified);
        QCOMPARE(page().mnuStoreQuestion->text(), QStringLiteral("Запомнить вопрос"));
        QCOMPARE(page().mnuStoreQuestion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Enter));
    }

    void storeQuestionWithNothingTypedDoesNothing() {
        // Nothing is preloaded or typed, so storing must not turn the blank screen into question
        // 1.
        page().mnuStoreQuestion->trigger();
        QVERIFY(!doc().Modified);
        QCOMPARE(int(doc().QuestionCount), 0);
    }

    void storeQuestionTypedIntoAnEmptyTestMakesQuestionOne() {
        m_fx->typeInto(page().StText, QStringLiteral("текст"));
        // The right answer is picked before the trigger because both it and the text are stored in
        // one step.
        m_fx->clickAnswer(2);
        page().mnuStoreQuestion->trigger();
        QVERIFY(doc().Modified);
        QCOMPARE(int(doc().QuestionCount), 1);
        QCOMPARE(slot(1).question, ansi(QStringLiteral("текст")));
        QCOMPARE(slot(1).rightAnswer, 2);
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 1"));
        QVERIFY(page().SpeedButton6->isEnabled());
    }

    void saveAsks_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("stored");
        // Two commands with three answers each give six rows.
        for (const QString command : {"mnuSave", "N2"}) {
            const QByteArray name = command.toLatin1();
            QTest::addRow("%s: Yes stores and saves", name.constData())
                << command << MessageAnswer::Yes << true << true;
            QTest::addRow("%s: No saves the table as it is", name.constData())
                << command << MessageAnswer::No << true << false;
            QTest::addRow("%s: Cancel writes nothing", name.constData())
                << command << MessageAnswer::Cancel << false << false;
        }
    }

    void saveAsks() {
        QFETCH(QString, command);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, written);
        QFETCH(bool, stored);
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2)}, 2);
        m_fx->typeInto(page().StText, QStringLiteral(" новое"));
        const QByteArray shown = page().StText->ansiText();
        const QString target = m_fx->exeDir() + "Answer/saved.txt";
        // Both replies are set before trigger(), which opens the dialogs before it returns. The
        // file is chosen on the Cancel rows too, so a missing file there comes from the answer.
        m_fx->modal.chooseFile(target);
        m_fx->modal.answerMessage(answer);
        page().action(command)->trigger();
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages[0].kind, MessageKind::YesNoCancel);
        QCOMPARE(m_fx->modal.messages[0].text, kAsked);
        QCOMPARE(QFile::exists(target), written);
        // One line covers both outcomes: after No the file exists, yet slot 2 still holds the old
        // text.
        QCOMPARE(slot(2).question == shown, stored);
        if (written) {
            const QByteArray bytes = readFileBytes(target);
            // The phrase runs from the preloaded text into the typed word, so the file has it only
            // if the edit was stored first.
            QCOMPARE(bytes.contains(ansi(QStringLiteral("вторая строка новое"))), stored);
            // The save clears Modified; the list leaves it, set by Yes.
            QCOMPARE(doc().Modified, command == "N2" && stored);
        }
        // No and Cancel must not throw away what was typed.
        QCOMPARE(page().StText->ansiText(), shown);
    }

    void saveAsksNothingWhenTheScreenMatches() {
        m_fx->preload({makeQuestion("A", 1)});
        const QString target = m_fx->exeDir() + "Answer/same.txt";
        m_fx->modal.chooseFile(target);
        page().mnuSave->trigger();
        QVERIFY(m_fx->modal.messages.isEmpty());
        QVERIFY(QFile::exists(target));
        // With nothing unstored the form answers true, letting its caller go on, and no reply is
        // prepared for a message.
        QVERIFY(form().confirmUnstoredQuestion());
    }
};

QTEST_MAIN(TestUnstoredQuestion)
#include "test_unstored_question.moc"
