// Undo and redo through the real window: each command that changes the test, run by its
// button, key or menu item, then "Отменить" from the menu or by Alt+Backspace and "Вернуть"
// from the menu or by Alt+Shift+Backspace; the text boxes keep Ctrl+Z for their typing.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "core/ansi.h"
#include "document/file_format.h"
#include "editor/undo_controller.h"
#include "editor_fixture.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QString exchangeFixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/exchange/") + name;
}

const QString kTyped = QStringLiteral(" правка");

}  // namespace

class TestUndoInEditor : public EditorTestCase {
    Q_OBJECT

    // The stored test, Modified apart; with the question on screen stored when asked.
    QString stored(bool withScreen = false) const {
        const EditSession& session = m_fx->form().session();
        const TestDocument& d = withScreen ? session.snapshot() : session.document();
        const TestSettings& s = d.settings;
        return QStringLiteral("count %1 current %2 settings %3 %4 %5 %6 %7\n")
                   .arg(d.QuestionCount)
                   .arg(d.CurrentQuestion)
                   .arg(s.AskCount)
                   .arg(s.TestTime)
                   .arg(s.Grade5Percent)
                   .arg(s.Grade4Percent)
                   .arg(s.Grade3Percent) +
               EditorPage::describeQuestions(d);
    }

    // What the window shows, with the setting fields.
    QString shown() const {
        const EditorPage& p = m_fx->page();
        return p.describeScreen() + QStringLiteral("\nfields ") +
               QStringList{p.EdNumAns->text(), p.EdTime->text(), p.EdBall4->text(),
                           p.EdBall3->text(), p.EdBall2->text()}
                   .join(u' ');
    }

    // Undo or redo as the row says: the menu item, or its key pressed in a text box.
    void undo(bool byKey) {
        QVERIFY(page().mnuUndo->isEnabled());
        if (!byKey) return m_fx->chooseServiceItem(page().mnuUndo);
        page().StText3->setFocus();
        QTest::keyClick(page().StText3, Qt::Key_Backspace, Qt::AltModifier);
    }
    void redo(bool byKey) {
        QVERIFY(page().mnuRedo->isEnabled());
        if (!byKey) return m_fx->chooseServiceItem(page().mnuRedo);
        page().StText3->setFocus();
        QTest::keyClick(page().StText3, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    }

    // Three questions, the second on screen, with a picture that is there unless told.
    void preloadThree(bool pictured = true) {
        QVERIFY(writePicture(m_fx->picturePath("shown.bmp"), "BMP"));
        QVERIFY(writePicture(m_fx->picturePath("other.bmp"), "BMP", {20, 20}, Qt::red));
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2, pictured ? "shown.bmp" : ""),
                       makeQuestion("C", 3)},
                      2);
    }

    // Runs a command of the window as a user does; a typed one is typed first.
    void run(const QString& command) {
        if (command == "answer") {
            m_fx->clickAnswer(4);
        } else if (command == "store") {
            m_fx->typeInto(page().StText2, kTyped);
            QTest::keyClick(page().StText2, Qt::Key_Return, Qt::ControlModifier);
        } else if (command == "new") {
            m_fx->newQuestion();
        } else if (command == "insert") {
            m_fx->insertQuestion();
        } else if (command == "delete") {
            m_fx->deleteQuestion();
        } else if (command == "attach" || command == "attach to none") {
            m_fx->modal.chooseFile(m_fx->picturePath("other.bmp"));
            m_fx->attachPicture();
        } else if (command == "remove") {
            m_fx->removePicture();
        } else if (command == "import") {
            m_fx->modal.chooseFile(exchangeFixture("moodle_export.xml"));
            m_fx->modal.handleDialog([](QDialog&) { return int(QDialog::Accepted); });
            m_fx->chooseServiceItem(page().mnuImport);
        } else if (command == "settings") {
            page().EdTime->setFocus();
            QTest::keyClick(page().EdTime, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page().EdTime, QStringLiteral("50"));
            m_fx->modal.chooseFile(m_fx->exeDir() + QStringLiteral("Answer/saved.dat"));
            page().mnuSave->trigger();
        } else {
            QFAIL(qPrintable("no such command: " + command));
        }
    }

    void addCommandRows(bool typedFirst) {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");  // newest first
        QTest::addColumn<bool>("byKey");
        struct Row {
            const char* name;
            const char* command;
            QStringList steps;
        };
        const QList<Row> rows =
            typedFirst
                ? QList<Row>{{"new question", "new", {"новый вопрос", "изменения вопроса 2"}},
                             {"insert question",
                              "insert",
                              {"вставка вопроса", "изменения вопроса 2"}},
                             {"delete question",
                              "delete",
                              {"удаление вопроса 2", "изменения вопроса 2 на экране"}}}
                : QList<Row>{{"correct answer", "answer", {"изменения вопроса 2"}},
                             {"store question key", "store", {"изменения вопроса 2"}},
                             {"new question", "new", {"новый вопрос"}},
                             {"insert question", "insert", {"вставка вопроса"}},
                             {"delete question", "delete", {"удаление вопроса 2"}},
                             {"attach picture", "attach", {"рисунок к вопросу 2"}},
                             {"attach picture to a question without",
                              "attach to none",
                              {"рисунок к вопросу 2"}},
                             {"remove picture", "remove", {"удаление рисунка вопроса 2"}},
                             {"import", "import", {"импорт вопросов"}},
                             {"settings by a save", "settings", {"настройки теста"}}};
        for (const Row& row : rows) {
            for (const bool byKey : {false, true}) {
                QTest::addRow("%s, %s", row.name, byKey ? "keys" : "menu")
                    << QString::fromLatin1(row.command) << row.steps << byKey;
            }
        }
    }

    void undoAll(const QStringList& steps, bool byKey) {
        for (const QString& step : steps) {
            QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить: ") + step);
            undo(byKey);
            QCOMPARE(page().mnuRedo->text(), QStringLiteral("Вернуть: ") + step);
        }
    }

private slots:
    void undoAndRedoEveryCommand_data() { addCommandRows(false); }
    void undoAndRedoEveryCommand() {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        QFETCH(bool, byKey);
        preloadThree(command != "attach to none");
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить"));
        QVERIFY(!page().mnuUndo->isEnabled());
        QCOMPARE(page().mnuRedo->text(), QStringLiteral("Вернуть"));
        QVERIFY(!page().mnuRedo->isEnabled());
        const QString storedBefore = stored();
        const QString shownBefore = shown();

        run(command);
        // An inserted question keeps a copy of the one before it until it is stored; redone,
        // it is what the screen showed.
        const QString storedAfter = stored(true);
        const QString shownAfter = shown();
        QVERIFY(storedAfter != storedBefore);
        doc().Modified = false;  // as a save leaves it

        undoAll(steps, byKey);
        QCOMPARE(stored(), storedBefore);
        QCOMPARE(shown(), shownBefore);
        QVERIFY(doc().Modified);
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить"));
        QVERIFY(!page().mnuUndo->isEnabled());

        doc().Modified = false;
        for (qsizetype i = steps.size() - 1; i >= 0; --i) redo(byKey);
        QCOMPARE(stored(), storedAfter);
        if (command == "new" || command == "delete" || command == "import") {
            // These leave the picture box or "Удалить рисунок" as the question before had them
            // (the program's old rule); redone, both follow the question shown.
            const auto withoutPicture = [](QString screen) {
                return screen.remove(QRegularExpression(QStringLiteral("\nimage .*\n")));
            };
            QCOMPARE(withoutPicture(shown()), withoutPicture(shownAfter));
            QCOMPARE(page().Image1->isVisible(), !slot(doc().CurrentQuestion).picture.isEmpty());
            QCOMPARE(page().SpeedButton4->isEnabled(), page().Image1->isVisible());
        } else {
            QCOMPARE(shown(), shownAfter);
        }
        QVERIFY(doc().Modified);
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить: ") + steps.first());
        QCOMPARE(page().mnuRedo->text(), QStringLiteral("Вернуть"));
        QVERIFY(!page().mnuRedo->isEnabled());
    }

    // A command that stores the changed question on the way, or throws it away, makes that a
    // step of its own: the first undo shows the screen as the command found it, the second
    // the test as it was before the typing.
    void typedQuestionIsAStepOfItsOwn_data() { addCommandRows(true); }
    void typedQuestionIsAStepOfItsOwn() {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        QFETCH(bool, byKey);
        preloadThree();
        const QString storedBefore = stored();
        const QString shownBefore = shown();
        m_fx->typeInto(page().StText2, kTyped);
        const QString shownTyped = shown();
        const QByteArray typed = page().StText2->ansiText();
        const bool thrownAway = steps.last().endsWith(QStringLiteral("на экране"));

        run(command);
        undo(byKey);
        if (thrownAway) {
            QCOMPARE(stored(), storedBefore);
            QCOMPARE(shown(), shownBefore);
        } else {
            QCOMPARE(shown(), shownTyped);
            QCOMPARE(slot(2).answers[1], typed);
        }
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить: ") + steps.last());
        undo(byKey);
        if (thrownAway) {
            QCOMPARE(shown(), shownTyped);
            QCOMPARE(slot(2).answers[1], typed);
        } else {
            QCOMPARE(stored(), storedBefore);
            QCOMPARE(shown(), shownBefore);
        }
        QVERIFY(doc().Modified);
        QVERIFY(!page().mnuUndo->isEnabled());
    }

    // Changes on screen not stored when undo is chosen are redone with the newest step; when
    // redo is chosen they are a step of their own, and nothing is left to redo.
    void changesOnScreenAreKept() {
        preloadThree();
        const QString storedBefore = stored();
        const QString shownBefore = shown();
        m_fx->clickAnswer(5);
        m_fx->typeInto(page().StText, kTyped);
        const QByteArray typed = page().StText->ansiText();
        const QString shownTyped = shown();
        undo(true);
        QCOMPARE(stored(), storedBefore);
        QCOMPARE(shown(), shownBefore);
        QVERIFY(!page().mnuUndo->isEnabled());
        QCOMPARE(page().mnuRedo->text(), QStringLiteral("Вернуть: изменения вопроса 2"));
        redo(true);
        QCOMPARE(shown(), shownTyped);
        QCOMPARE(slot(2).question, typed);
        QCOMPARE(slot(2).rightAnswer, 5);

        undo(false);
        m_fx->typeInto(page().StText1, kTyped);
        const QString shownRetyped = shown();
        const QByteArray retyped = page().StText1->ansiText();
        redo(false);
        QCOMPARE(shown(), shownRetyped);
        QCOMPARE(slot(2).answers[0], retyped);
        QVERIFY(!page().mnuRedo->isEnabled());
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить: изменения вопроса 2"));
        undo(false);
        QCOMPARE(stored(), storedBefore);
        QCOMPARE(shown(), shownBefore);
    }

    void newTestAndOpenEmptyTheHistory_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("new test") << false;
        QTest::newRow("open") << true;
    }
    void newTestAndOpenEmptyTheHistory() {
        QFETCH(bool, open);
        preloadThree();
        m_fx->clickAnswer(4);
        m_fx->deleteQuestion();
        undo(false);
        QVERIFY(page().mnuUndo->isEnabled());
        QVERIFY(page().mnuRedo->isEnabled());
        m_fx->modal.answerMessage(MessageAnswer::No);  // "Сохранить изменения...?" not saved
        if (open) {
            const QString file = m_fx->exeDir() + QStringLiteral("Answer/other.txt");
            TestDocument other;
            other.table.setSlot(1, makeQuestion("X", 1));
            other.QuestionCount = 1;
            other.settings = doc().settings;
            QString error;
            QVERIFY2(WriteTestFile(other, file, &error), qPrintable(error));
            m_fx->modal.chooseFile(file);
            page().mnuOpTest->trigger();
            QCOMPARE(doc().QuestionCount, 1);
        } else {
            page().mnuNew->trigger();
            QCOMPARE(doc().QuestionCount, 0);
        }
        for (QAction* action : {page().mnuUndo, page().mnuRedo}) QVERIFY(!action->isEnabled());
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить"));
        QCOMPARE(page().mnuRedo->text(), QStringLiteral("Вернуть"));
    }

    // Ctrl+Z in a box undoes the typing there and leaves the commands' history alone.
    void typingUndoStaysWithTheBox() {
        preloadThree();
        m_fx->clickAnswer(4);
        const QString storedClicked = stored();
        const QByteArray before = page().StText4->ansiText();
        m_fx->typeInto(page().StText4, kTyped);
        QVERIFY(page().StText4->ansiText() != before);
        QTest::keyClick(page().StText4, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(page().StText4->ansiText(), before);
        QCOMPARE(stored(), storedClicked);
        QCOMPARE(page().mnuUndo->text(), QStringLiteral("Отменить: изменения вопроса 2"));
        QVERIFY(!page().mnuRedo->isEnabled());
        QTest::keySequence(page().StText4, QKeySequence::Redo);
        QCOMPARE(page().StText4->ansiText(), before + ansi(kTyped));
        QCOMPARE(stored(), storedClicked);
    }

    void keysAndPlaceInTheMenu() {
        QCOMPARE(page().mnuUndo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
        QCOMPARE(page().mnuRedo->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
        for (QAction* action : {page().mnuUndo, page().mnuRedo})
            QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
        const QList<QAction*> items = page().mnuService->actions();
        QCOMPARE(items.value(0), page().mnuUndo);
        QCOMPARE(items.value(1), page().mnuRedo);
        QVERIFY(items.value(2)->isSeparator());
    }

    // The oldest steps go once the history holds its most.
    void historyKeepsItsLimit() {
        preloadThree(false);  // no picture to load at each step
        const int steps = UndoController::kUndoLimit + 3;
        for (int i = 0; i < steps; ++i) page().RadioGroup1->setItemIndex(i % AnswersPerQuestion);
        int undone = 0;
        while (page().mnuUndo->isEnabled() && undone <= steps) {
            page().mnuUndo->trigger();
            ++undone;
        }
        QCOMPARE(undone, UndoController::kUndoLimit);
        // Back to the state after the first three steps.
        QCOMPARE(slot(2).rightAnswer, 3);
    }
};

QTEST_MAIN(TestUndoInEditor)
#include "test_undo_in_editor.moc"
