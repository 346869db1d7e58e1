// Work is never left behind unasked: every command that shows another question or replaces
// the test asks about the question on screen that is not stored, text typed into an empty
// test asks to become question 1, New and Open ask to save a changed test, "Сохранить"
// writes to the test's own file, and a mark beside "Вопрос: N" shows an unstored question.
// Each outcome is read from a file saved afterwards, compared byte for byte with the file the
// writer makes of the test expected.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "document/file_format.h"
#include "document/recovery_copies.h"
#include "editor/check_window.h"
#include "editor/recovery_window.h"
#include "editor/recovery_writer.h"
#include "editor_fixture.h"
#include "event_loop.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Plays a user's commands against the editor with scripted dialogs: a test queues the answers,
// triggers the command, then reads the recorded requests and the files written. Leaving and Reply
// are the two axes of the main table, and leave() turns one pair of them into queued answers and
// the command itself. Expected files are built from plain lists of questions by testOf and
// fileBytesOf, so a difference in a question or a setting shows in the bytes. Answers have to be
// queued before the trigger, because the dialogs open while the command runs.
enum class Leaving {
    NextButton,
    NextKey,
    PreviousButton,
    PreviousKey,
    Jump,
    Import,
    Open,
    New,
    Restore,
    Exit
};
enum class Reply { Yes, No, Cancel, YesTicked };

// Import is not among them because it adds to the test at hand. Exit has a save question of its
// own, for which leave() queues a different answer.
bool replacesTest(Leaving c) {
    return c == Leaving::Open || c == Leaving::New || c == Leaving::Restore;
}

const QString kStoreWithoutAsking = QStringLiteral("Запоминать без вопроса до закрытия программы");
const QString kTypedIntoEmpty =
    QStringLiteral("На экране набран вопрос, которого ещё нет в тесте. Сделать его вопросом 1?");
// Both texts begin with a space because they are typed after text that is already there; question
// 3 can get both and then ends in " правка ещё".
const char* const kEdit = " правка";
const char* const kSecondEdit = " ещё";

// Table slots count from 1 and the list from 0, so questions[0] goes to slot 1. The count is cast
// to 8 bits, so a list must not exceed 255 questions.
TestDocument testOf(const QList<Question>& questions, const TestSettings& settings) {
    TestDocument doc;
    for (int i = 0; i < questions.size(); ++i) doc.table.setSlot(i + 1, questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(questions.size());
    doc.settings = settings;
    return doc;
}

// The program start and the New command take their test time from different constants, so an
// expected file must be built with the settings that match how its test began.
TestSettings startSettings() { return DefaultSettings(DefaultTestTimeAtStart); }
TestSettings newTestSettings() { return DefaultSettings(DefaultTestTimeForNewTest); }

// The bytes the writer makes of a test, in the variant of the suffix.
QByteArray fileBytesOf(TestDocument doc, const QString& suffix = QStringLiteral("txt")) {
    // The directory is removed when the function returns, so the bytes are read before that.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/expected.") + suffix;
    QString error;
    if (!WriteTestFile(doc, path, &error)) qFatal("%s", qPrintable(error));
    return readFileBytes(path);
}

// A failed write ends the program through qFatal. QVERIFY would return from this helper alone, and
// the test would go on without its file.
void writeTest(TestDocument doc, const QString& path) {
    QString error;
    if (!WriteTestFile(doc, path, &error)) qFatal("%s", qPrintable(error));
}

// Does to a Question what typing at the end of its box does on screen. The literal is UTF-8, so it
// is converted to the ANSI bytes that a question holds.
Question withText(Question q, const char* typed) {
    q.question += ansi(QString::fromUtf8(typed));
    return q;
}

// Every one has an empty answer 5: a line of "Проверка теста" to jump from.
QList<Question> fiveQuestions() {
    QList<Question> questions;
    for (int n = 1; n <= 5; ++n) {
        // The right answers run 1, 2, 3, 4 and then 1 again: answer 5 is emptied on the next line,
        // so question 5 must not point to it.
        Question q = makeQuestion(QString::number(n), n < 5 ? n : 1);
        q.answers[4].clear();
        questions << q;
    }
    return questions;
}

// A question of one line, which a file gives back as it was.
Question oneLineQuestion(const QString& tag, int rightAnswer) {
    Question q = makeQuestion(tag, rightAnswer);
    q.question = ansi(QStringLiteral("Вопрос %1?").arg(tag));
    return q;
}

// What "Открыть файл " opens, what "Восстановить тест..." restores, what the import brings.
TestDocument otherTest() {
    return testOf({oneLineQuestion("O1", 2), oneLineQuestion("O2", 3)},
                  SettingsFromValues({5, 30, 85, 70, 50}));
}
TestDocument copiedTest() {
    return testOf({oneLineQuestion("R1", 4)}, SettingsFromValues({8, 40, 80, 65, 50}));
}
const QString kCopyTitle = QStringLiteral("Копия");
const QByteArray kAiken =
    QStringLiteral("Сколько будет 2+2?\nA. 3\nB. 4\nC. 5\nD. 6\nE. 7\nANSWER: B\n").toUtf8();
// What kAiken has to become: options A to E are the five answers in order, and "ANSWER: B" is
// rightAnswer 2, since right answers count from 1.
Question imported() {
    Question q;
    q.question = ansi(QStringLiteral("Сколько будет 2+2?"));
    q.answers = {"3", "4", "5", "6", "7"};
    q.rightAnswer = 2;
    return q;
}

QList<RecoveryCopy> copies() { return RecoveryStore(RecoveryStore::DefaultFolder()).list(); }

// A blocking file left by blockCopies is removed first, then the copies by their name pattern. A
// folder that does not exist lists no files, so nothing is removed then.
void clearCopies() {
    QDir folder(RecoveryStore::DefaultFolder());
    if (QFileInfo(folder.path()).isFile()) QFile::remove(folder.path());
    for (const QString& name : folder.entryList({QStringLiteral("copy-*")}, QDir::Files))
        folder.remove(name);
}

// A file where the folder of copies should be.
void blockCopies() {
    const QString folder = RecoveryStore::DefaultFolder();
    // The real folder has to go first, since a file cannot take the path of a directory. The
    // parent is made in case no copy was ever written; the empty file then keeps the folder from
    // being created.
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    if (!blocker.open(QIODevice::WriteOnly)) qFatal("cannot block %s", qPrintable(folder));
}

}  // namespace

// Lets the enums be columns of a test table and be read with QFETCH. The macro specialises a Qt
// template, so it stands at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Leaving)
Q_DECLARE_METATYPE(Reply)

class TestLeavingWork : public EditorTestCase {
    Q_OBJECT
    QTemporaryDir m_dataHome;

    QString answerPath(const QString& name) const {
        return m_fx->exeDir() + QStringLiteral("Answer/") + name;
    }
    QString aikenPath() const { return m_fx->exeDir() + QStringLiteral("aiken.txt"); }

    // Prepares the sources for Open, Import and Restore, whichever command the row runs. Old
    // copies are cleared so that the one written here is at the top of the recovery list. The
    // Aiken file is closed when the function returns, so its text is on disk before the import
    // reads it.
    void writeFilesToOpen() {
        writeTest(otherTest(), answerPath("other.txt"));
        QFile aiken(aikenPath());
        QVERIFY(aiken.open(QIODevice::WriteOnly));
        aiken.write(kAiken);
        clearCopies();
        QVERIFY(RecoveryStore(RecoveryStore::DefaultFolder())
                    .write(copiedTest(), kCopyTitle, QDateTime::currentDateTimeUtc(), nullptr));
    }

    // Queues a handler that runs when the dialog opens. The static_cast holds only if that dialog
    // is the recovery window, so the call must keep its place in the order of the dialogs.
    void chooseNewestCopy() {
        m_fx->modal.handleDialog([](QDialog& dialog) {
            auto& window = static_cast<RecoveryWindow&>(dialog);
            window.list()->setCurrentItem(window.list()->topLevelItem(0));
            window.accept();
            return window.result();
        });
    }

    // A line of question n in "Проверка теста", activated by Enter.
    void jumpTo(int n) {
        QTest::qWait(1);  // the list follows the last change
        CheckWindow* window = page().checkWindow();
        QVERIFY(window);
        // Exactly one line may match the whole text, so a list that has not followed the last
        // change, or has the line twice, fails before the key is pressed.
        const QList<QListWidgetItem*> lines = window->list()->findItems(
            QStringLiteral("Вопрос %1: ответ 5 пуст").arg(n), Qt::MatchExactly);
        QCOMPARE(lines.size(), 1);
        window->list()->setCurrentItem(lines[0]);
        QTest::keyClick(window->list(), Qt::Key_Return);
    }

    // Runs a leaving command once. `reply`: the answer to the question about the question on
    // screen, when it is asked. `testChanged`: the test then differs from its file, so a
    // command that replaces it asks to save it (answered Yes, saved into `savedAs` through the
    // dialog, or into its own file when `savedAs` is empty) and Exit asks "Будете сохранять?"
    // (answered No). Gives whether Exit ended the program.
    bool leave(Leaving command, std::optional<Reply> reply, bool testChanged,
               const QString& savedAs = {}) {
        ScriptedModal& modal = m_fx->modal;
        // Opened only if there is none yet, so a second jump can use the window of the first.
        if (command == Leaving::Jump && !page().checkWindow()) page().mnuCheck->trigger();
        if (reply)
            modal.answerMessage(*reply == Reply::Cancel ? MessageAnswer::Cancel
                                : *reply == Reply::No   ? MessageAnswer::No
                                                        : MessageAnswer::Yes,
                                *reply == Reply::YesTicked);
        // An empty reply also compares unequal to Cancel, so a command that is expected not to ask
        // goes on. After Cancel no answer is queued, because no further dialog may open.
        const bool goesOn = reply != Reply::Cancel;
        // Answers are queued in the order of the dialogs: first the question on screen, then
        // saving the test, and last the command's own file or window.
        if (goesOn && testChanged && replacesTest(command)) {
            modal.answerMessage(MessageAnswer::Yes);
            if (!savedAs.isEmpty()) modal.chooseFile(savedAs);
        }
        if (goesOn && testChanged && command == Leaving::Exit)
            modal.answerMessage(MessageAnswer::No);
        if (goesOn && command == Leaving::Open) modal.chooseFile(answerPath("other.txt"));
        if (goesOn && command == Leaving::Import) {
            modal.chooseFile(aikenPath());
            modal.handleDialog([](QDialog&) { return int(QDialog::Accepted); });
        }
        if (goesOn && command == Leaving::Restore) chooseNewestCopy();
        QWidget* focus = QApplication::focusWidget();
        switch (command) {
            case Leaving::NextButton:
                m_fx->next();
                break;
            case Leaving::NextKey:
                QTest::keySequence(focus, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
                break;
            case Leaving::PreviousButton:
                m_fx->previous();
                break;
            case Leaving::PreviousKey:
                QTest::keySequence(focus, QKeySequence(Qt::CTRL | Qt::Key_PageUp));
                break;
            case Leaving::Jump:
                // Two jumps go from question 3 to 5 and then to 1, so neither aims at the question
                // already on screen.
                jumpTo(doc().CurrentQuestion < 5 ? 5 : 1);
                break;
            case Leaving::Import:
                page().mnuImport->trigger();
                break;
            case Leaving::Open:
                page().mnuOpTest->trigger();
                break;
            case Leaving::New:
                page().mnuNew->trigger();
                break;
            case Leaving::Restore:
                page().mnuRestore->trigger();
                break;
            case Leaving::Exit:
                return EndsProgram([&] { page().mnuExit->trigger(); });
        }
        return false;
    }

    // "Сохранить как..." into `path`; `asked`: the question on screen differs from its slot,
    // and is not stored.
    void saveAs(const QString& path, bool asked) {
        // The file dialog opens before the question about the screen. No saves the test as its
        // slots have it, without the typing that was not stored.
        m_fx->modal.chooseFile(path);
        if (asked) m_fx->modal.answerMessage(MessageAnswer::No);
        page().mnuSave->trigger();
    }

    // The question, answers 1 and 2, and answer 1 marked, into a test with no question.
    void typeFirstQuestion() {
        m_fx->typeInto(page().StText, QStringLiteral("Сколько будет 2+2?"));
        m_fx->typeInto(page().StText1, QStringLiteral("4"));
        m_fx->typeInto(page().StText2, QStringLiteral("5"));
        m_fx->clickAnswer(1);
    }
    static Question firstQuestion() {
        Question q;
        q.question = ansi(QStringLiteral("Сколько будет 2+2?"));
        q.answers = {"4", "5", "", "", ""};
        q.rightAnswer = 1;
        return q;
    }

private slots:
    // Without the first line, closing the last window would ask the application to quit between
    // tests. The data home is moved to a temporary directory before the folder of copies is first
    // asked for, because clearCopies and blockCopies delete what they find there.
    void initTestCase() {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    // Ten commands and four replies make 40 rows. Each starts at question 3 of 5: next shows 4 and
    // then 5, previous 2 and then 1, and import appends questions 6 and 7. A new test has no
    // question and shows 0. Exit stays at 3, since the window outlives the command here. With
    // Cancel the test expects 3 and leaves these columns unused.
    void everyLeavingCommandAsks_data() {
        QTest::addColumn<Leaving>("command");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("shown");       // the question shown after the command
        QTest::addColumn<int>("shownTwice");  // after a second change left the same way
        const struct {
            const char* name;
            Leaving command;
            int shown;
            int shownTwice;
        } commands[] = {
            {"next by button", Leaving::NextButton, 4, 5},
            {"next by Ctrl+PgDn", Leaving::NextKey, 4, 5},
            {"previous by button", Leaving::PreviousButton, 2, 1},
            {"previous by Ctrl+PgUp", Leaving::PreviousKey, 2, 1},
            {"jump from the check window", Leaving::Jump, 5, 1},
            {"import", Leaving::Import, 6, 7},
            {"open", Leaving::Open, 1, 1},
            {"new", Leaving::New, 0, 0},
            {"restore", Leaving::Restore, 1, 1},
            {"exit", Leaving::Exit, 3, 3},
        };
        const struct {
            const char* name;
            Reply reply;
        } replies[] = {{"Yes", Reply::Yes},
                       {"No", Reply::No},
                       {"Cancel", Reply::Cancel},
                       {"Yes, ticked", Reply::YesTicked}};
        for (const auto& c : commands)
            for (const auto& r : replies)
                QTest::addRow("%s: %s", c.name, r.name)
                    << c.command << r.reply << c.shown << c.shownTwice;
    }

    void everyLeavingCommandAsks() {
        QFETCH(Leaving, command);
        QFETCH(Reply, reply);
        QFETCH(int, shown);
        QFETCH(int, shownTwice);
        writeFilesToOpen();
        const QList<Question> five = fiveQuestions();
        m_fx->preload(five, 3);
        page().Label6->setText(QStringLiteral("Химия"));
        m_fx->typeInto(page().StText, QString::fromUtf8(kEdit));
        const QString before = page().describeState();
        const bool stored = reply == Reply::Yes || reply == Reply::YesTicked;
        const bool ticked = reply == Reply::YesTicked;

        // testChanged equals stored: Yes puts the edit into the test, which then differs from its
        // file and has to be saved, while No drops the edit and leaves nothing to save.
        const bool ended = leave(command, reply, stored, answerPath("kept.txt"));
        // A reference, not a copy: the second leave() below adds to the same list, and
        // asked.last() and the count further down rely on that. value(0) gives an empty request
        // when nothing was asked, so the compares fail without an index error.
        const QList<MessageRequest>& asked = m_fx->modal.messages;
        QCOMPARE(asked.value(0).kind, MessageKind::YesNoCancel);
        QCOMPARE(asked.value(0).text,
                 QStringLiteral("Вопрос 3 изменён на экране, но не запомнен. Запомнить его?"));
        QCOMPARE(asked.value(0).checkBox, kStoreWithoutAsking);
        QCOMPARE(ended, command == Leaving::Exit && reply != Reply::Cancel);
        // The edit is stored first and the test saved after it, so kept.txt must have the edit in
        // question 3, which is index 2 of the list.
        if (replacesTest(command) && stored) {
            QCOMPARE(asked.value(1).text, QStringLiteral("Сохранить изменения в тесте «Химия»?"));
            QList<Question> kept = five;
            kept[2] = withText(five[2], kEdit);
            QCOMPARE(readFileBytes(answerPath("kept.txt")),
                     fileBytesOf(testOf(kept, startSettings())));
        }
        if (reply == Reply::Cancel) {
            // The window stays where it was, the typing in its boxes.
            QCOMPARE(page().describeState(), before);
            QCOMPARE(page().StText->ansiText(), withText(five[2], kEdit).question);
        }
        QCOMPARE(doc().CurrentQuestion, reply == Reply::Cancel ? 3 : shown);

        if (ticked) {
            // A second change, left by the same command: stored without a question.
            m_fx->typeInto(page().StText, QString::fromUtf8(kSecondEdit));
            // No reply is queued, so a question about the screen would find no answer meant for
            // it. After Open the test has its own file and an empty path tells leave() to expect
            // no dialog; after New and Restore the save needs a name, kept2.txt. The remaining
            // commands do not use the path.
            QCOMPARE(leave(command, std::nullopt, replacesTest(command) || command == Leaving::Exit,
                           command == Leaving::Open ? QString() : answerPath("kept2.txt")),
                     command == Leaving::Exit);
            QCOMPARE(doc().CurrentQuestion, shownTwice);
        }
        // Both leaves are counted together, so asking again after the ticked reply would give 2
        // and fail.
        int leavingQuestions = 0;
        for (const MessageRequest& m : asked) leavingQuestions += m.checkBox == kStoreWithoutAsking;
        QCOMPARE(leavingQuestions, 1);

        // The test as it is now, saved, against the test expected.
        TestDocument expected;
        // The edits of the replaced test must be gone here. Open differs when ticked: the second
        // edit was saved into other.txt and that same file opened again, so the edit is expected
        // in question 1.
        if (replacesTest(command) && reply != Reply::Cancel) {
            if (command == Leaving::Open) {
                expected = otherTest();
                if (ticked) {
                    *expected.table.mutableSlot(1) = withText(expected.table.slot(1), kSecondEdit);
                    // "Сохранить" wrote the opened file itself, without a dialog.
                    QCOMPARE(readFileBytes(answerPath("other.txt")), fileBytesOf(expected));
                }
            } else if (command == Leaving::New) {
                // When ticked, the text typed into the empty test became its question 1 without
                // asking and was saved to kept2.txt; the second New then emptied the test again.
                expected = testOf({}, newTestSettings());
                if (ticked) {
                    QCOMPARE(asked.last().text,
                             QStringLiteral("Сохранить изменения в тесте «без названия»?"));
                    Question typed;
                    typed.question = ansi(QString::fromUtf8(kSecondEdit));
                    QCOMPARE(readFileBytes(answerPath("kept2.txt")),
                             fileBytesOf(testOf({typed}, newTestSettings())));
                }
            } else {
                expected = copiedTest();
                if (ticked) {
                    TestDocument restored = copiedTest();
                    *restored.table.mutableSlot(1) = withText(restored.table.slot(1), kSecondEdit);
                    QCOMPARE(readFileBytes(answerPath("kept2.txt")), fileBytesOf(restored));
                }
            }
        } else {
            // The test was kept, or the command was cancelled. The second edit belongs to the
            // question shown after the first leave, at index shown - 1: question 4 for next, the
            // imported question 6 for import, where the second import then adds question 7. For
            // exit it is question 3 once more, which ends up with both edits.
            QList<Question> questions = five;
            if (stored) questions[2] = withText(five[2], kEdit);
            if (command == Leaving::Import && reply != Reply::Cancel) questions << imported();
            if (ticked) {
                questions[shown - 1] = withText(questions[shown - 1], kSecondEdit);
                if (command == Leaving::Import) questions << imported();
            }
            expected = testOf(questions, startSettings());
        }
        // After Cancel, or after No on exit, the first edit is still in the boxes and not stored,
        // so the save asks about it. Answered No, the file must not have it.
        const bool stillTyped =
            reply == Reply::Cancel || (command == Leaving::Exit && reply == Reply::No);
        saveAs(answerPath("after.txt"), stillTyped);
        QCOMPARE(readFileBytes(answerPath("after.txt")), fileBytesOf(expected));
    }

    void textTypedIntoAnEmptyTest_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("becomesQuestion1");
        QTest::newRow("save asks: Yes") << "yes" << true;
        QTest::newRow("save asks: No, the header only") << "no" << false;
        QTest::newRow("save asks: Cancel, nothing written") << "cancel" << false;
        QTest::newRow("Запомнить вопрос first, save asks nothing") << "stored" << true;
    }

    void textTypedIntoAnEmptyTest() {
        QFETCH(QString, way);
        QFETCH(bool, becomesQuestion1);
        typeFirstQuestion();
        QCOMPARE(int(doc().QuestionCount), 0);  // marking an answer stores nothing yet
        if (way == "stored") page().mnuStoreQuestion->trigger();
        const QString target = answerPath("first.txt");
        // A file is chosen even in the cancel row, because saving shows its dialog first and asks
        // about the typed text after it. The path chosen must then still not exist.
        m_fx->modal.chooseFile(target);
        if (way != "stored")
            m_fx->modal.answerMessage(way == "yes"  ? MessageAnswer::Yes
                                      : way == "no" ? MessageAnswer::No
                                                    : MessageAnswer::Cancel);
        page().mnuSave->trigger();
        QCOMPARE(m_fx->modal.messages.size(), way == "stored" ? 0 : 1);
        if (way != "stored") QCOMPARE(m_fx->modal.messages[0].text, kTypedIntoEmpty);
        QCOMPARE(int(doc().QuestionCount), becomesQuestion1 ? 1 : 0);
        if (way == "cancel") {
            QVERIFY(!QFile::exists(target));
            QCOMPARE(m_fx->boxTexts().value(0), firstQuestion().question);
            return;
        }
        // No writes a file with the settings and no question, and the test itself still counts 0
        // questions.
        const QList<Question> questions =
            becomesQuestion1 ? QList<Question>{firstQuestion()} : QList<Question>{};
        QCOMPARE(readFileBytes(target), fileBytesOf(testOf(questions, startSettings())));
        if (becomesQuestion1) QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 1"));
    }

    // The three saving commands show their file dialog before the question, so a path is queued
    // for them. The other five ask first, and Cancel stops them before a dialog opens.
    void everyWritingOrDroppingCommandAsksAboutTextTyped_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("dialogFirst");
        QTest::newRow("Сохранить") << "mnuSaveTest" << true;
        QTest::newRow("Сохранить как...") << "mnuSave" << true;
        QTest::newRow("Сохранить вопросы") << "N2" << true;
        QTest::newRow("Экспорт в Moodle XML...") << "mnuExportMoodle" << false;
        QTest::newRow("Печать теста...") << "mnuPrintTest" << false;
        QTest::newRow("Создать новый тест") << "mnuNew" << false;
        QTest::newRow("Открыть файл ") << "mnuOpTest" << false;
        QTest::newRow("Выход") << "mnuExit" << false;
    }

    void everyWritingOrDroppingCommandAsksAboutTextTyped() {
        QFETCH(QString, command);
        QFETCH(bool, dialogFirst);
        typeFirstQuestion();
        const QString before = page().describeState();
        const QString target = answerPath("written.txt");
        if (dialogFirst) m_fx->modal.chooseFile(target);
        m_fx->modal.answerMessage(MessageAnswer::Cancel);
        QVERIFY(!EndsProgram([&] { page().action(command)->trigger(); }));
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages[0].text, kTypedIntoEmpty);
        QCOMPARE(page().describeState(), before);
        QVERIFY(!QFile::exists(target));
    }

    // The answer texts steer the test below as well as name its rows: it compares them whole and
    // by their beginnings "Yes" and "No", so a new wording has to be made there too. Two commands
    // and six answers make 12 rows.
    void newAndOpenOnAChangedTest_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        for (const char* command : {"mnuNew", "mnuOpTest"})
            for (const char* answer :
                 {"Yes, saved", "Yes, the save fails", "Yes, the save's dialog cancelled", "No",
                  "Cancel", "No, no copy can be written"})
                QTest::addRow("%s: %s", command, answer) << command << answer;
    }

    void newAndOpenOnAChangedTest() {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        writeTest(otherTest(), answerPath("other.txt"));
        clearCopies();
        const bool blocked = answer == "No, no copy can be written";
        if (blocked) blockCopies();
        const Question a = makeQuestion("A", 1), b = makeQuestion("B", 2);
        m_fx->preload({a, b});
        page().Label6->setText(QStringLiteral("Химия"));
        m_fx->typeInto(page().StText, QString::fromUtf8(kEdit));
        page().mnuStoreQuestion->trigger();  // the test now differs from its file
        const TestDocument changed = testOf({withText(a, kEdit), b}, startSettings());
        const QString before = page().describeState();

        const bool saving = answer.startsWith("Yes");
        // Of the three Yes answers one lets the command go on, since a failed or cancelled save
        // must stop it; both No answers go on.
        const bool goesOn = answer == "Yes, saved" || answer.startsWith("No");
        // A folder that does not exist makes the write fail. In the rows that save nothing, this
        // is the file that must not appear.
        const QString saved = answer == "Yes, the save fails"
                                  ? m_fx->exeDir() + QStringLiteral("no such folder/changed.txt")
                                  : answerPath("changed.txt");
        m_fx->modal.answerMessage(saving               ? MessageAnswer::Yes
                                  : answer == "Cancel" ? MessageAnswer::Cancel
                                                       : MessageAnswer::No);
        if (answer == "Yes, the save's dialog cancelled")
            m_fx->modal.cancelFileDialog();
        else if (saving)
            m_fx->modal.chooseFile(saved);
        if (answer == "Yes, the save fails") m_fx->modal.answerMessage(MessageAnswer::Ok);
        if (goesOn && command == "mnuOpTest") m_fx->modal.chooseFile(answerPath("other.txt"));
        page().action(command)->trigger();

        const QList<MessageRequest>& asked = m_fx->modal.messages;
        QCOMPARE(asked.value(0).kind, MessageKind::YesNoCancel);
        QCOMPARE(asked.value(0).text, QStringLiteral("Сохранить изменения в тесте «Химия»?"));
        if (answer == "Yes, saved")
            QCOMPARE(readFileBytes(saved), fileBytesOf(changed));
        else
            QVERIFY(!QFile::exists(saved));
        if (answer == "Yes, the save fails") QCOMPARE(asked.value(1).kind, MessageKind::Error);
        // The copy is written in the background, so the folder is read after the writer has
        // finished.
        page().recoveryWriter()->waitForDone();
        if (goesOn) {
            const TestDocument now =
                command == "mnuNew" ? testOf({}, newTestSettings()) : otherTest();
            QCOMPARE(int(doc().QuestionCount), int(now.QuestionCount));
            QVERIFY(doc().table == now.table);
        } else {
            // A command that stopped must leave the window as it was and the test still marked as
            // changed, so that its changes are still there to be saved.
            QCOMPARE(page().describeState(), before);
            QVERIFY(doc().Modified);
        }
        // The test dropped unsaved is kept as a recovery copy, or the failure is shown.
        if (blocked) {
            // The label is checked for null first and the wait gives the failure time to be shown.
            // clearCopies() then removes the blocking file, so that later tests can write copies
            // again.
            QTRY_VERIFY(page().LbNotice() && page().LbNotice()->isVisible());
            QCOMPARE(page().LbNotice()->text(), QStringLiteral("Резервная копия не записана"));
            clearCopies();
        } else {
            const QList<RecoveryCopy> written = copies();
            QCOMPARE(written.size(), answer == "No" ? 1 : 0);
            if (answer == "No") QCOMPARE(readFileBytes(written[0].path), fileBytesOf(changed));
        }
    }

    // The preloaded test has no file yet, so the first save must ask for one, and the dat suffix
    // picks the coded variant. The second save keeps both: the count of file requests staying at 1
    // shows that no dialog opened.
    void saveWithoutAFileRunsSaveAs() {
        m_fx->preload({makeQuestion("A", 1)});
        const QString target = answerPath("first.dat");
        m_fx->modal.chooseFile(target);
        page().mnuSaveTest->trigger();
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        QCOMPARE(m_fx->modal.fileRequests[0].kind, FileDialogKind::Save);
        QCOMPARE(readFileBytes(target),
                 fileBytesOf(testOf({makeQuestion("A", 1)}, startSettings()), "dat"));
        QVERIFY(!doc().Modified);

        // Saved once, the test has its file: the next save writes there, still coded.
        m_fx->typeInto(page().StText, QString::fromUtf8(kEdit));
        page().mnuStoreQuestion->trigger();
        page().mnuSaveTest->trigger();
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        QCOMPARE(
            readFileBytes(target),
            fileBytesOf(testOf({withText(makeQuestion("A", 1), kEdit)}, startSettings()), "dat"));
    }

    void aSettingTypedIsAChangeOfTheTest_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asks");
        QTest::newRow("another time") << "30" << true;
        QTest::newRow("the time of the file again") << "45" << false;
    }

    // selectAll() makes the typing replace the whole value, and no command stores it. 30 differs
    // from the 45 of the test and makes New ask; 45 typed over 45 is no change, so New goes ahead
    // and leaves no question.
    void aSettingTypedIsAChangeOfTheTest() {
        QFETCH(QString, typed);
        QFETCH(bool, asks);
        m_fx->preload({makeQuestion("A", 1)});
        page().EdTime->selectAll();
        QTest::keyClicks(page().EdTime, typed);
        if (asks) m_fx->modal.answerMessage(MessageAnswer::Cancel);
        page().mnuNew->trigger();
        QCOMPARE(m_fx->modal.messages.size(), asks ? 1 : 0);
        QCOMPARE(int(doc().QuestionCount), asks ? 1 : 0);
    }

    void saveWritesToTheFileOpened_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("filterIndex");
        QTest::newRow("plain") << "txt" << 1;
        QTest::newRow("coded") << "dat" << 0;
    }

    // Opening a file must settle where Ctrl+S writes and in which variant, so a coded file stays
    // coded.
    void saveWritesToTheFileOpened() {
        QFETCH(QString, suffix);
        QFETCH(int, filterIndex);
        const QString path = answerPath("other." + suffix);
        writeTest(otherTest(), path);
        m_fx->modal.chooseFile(path);
        page().mnuOpTest->trigger();
        m_fx->typeInto(page().StText, QString::fromUtf8(kEdit));
        page().mnuStoreQuestion->trigger();
        QVERIFY(doc().Modified);
        QTest::keySequence(page().StText, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);  // the open dialog's only
        TestDocument expected = otherTest();
        *expected.table.mutableSlot(1) = withText(expected.table.slot(1), kEdit);
        QCOMPARE(readFileBytes(path), fileBytesOf(expected, suffix));
        QVERIFY(!doc().Modified);

        // "Сохранить как..." proposes the file's own name, folder and type.
        m_fx->modal.cancelFileDialog();
        QTest::keySequence(page().StText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(m_fx->modal.fileRequests.size(), 2);
        const FileDialogRequest& request = m_fx->modal.fileRequests[1];
        QCOMPARE(request.fileName, QStringLiteral("other"));
        // Compared as QDir, so the trailing slash of answerPath() makes no difference.
        QCOMPARE(QDir(request.directory), QDir(answerPath(QString())));
        QVERIFY(request.filters.value(request.filterIndex).endsWith("(*." + suffix + ")"));
        QCOMPARE(request.filterIndex, filterIndex);
    }

    void markShowsWhileTheQuestionIsNotStored_data() {
        QTest::addColumn<bool>("testHasQuestions");
        QTest::newRow("a question of the test") << true;
        QTest::newRow("text typed into an empty test") << false;
    }

    // The mark may follow the typing through the event loop, hence the retries. Its description
    // must be there even while it is hidden. The shared parent is checked before the positions,
    // because the two geometries can be compared only in the same coordinates.
    void markShowsWhileTheQuestionIsNotStored() {
        QFETCH(bool, testHasQuestions);
        if (testHasQuestions) m_fx->preload({makeQuestion("A", 1)});
        QLabel* mark = page().LbUnstored;
        QVERIFY(!mark->isVisible());
        QVERIFY(mark->accessibleDescription().contains(QStringLiteral("не запомнен")));
        m_fx->typeInto(page().StText, QString::fromUtf8(kEdit));
        QTRY_VERIFY(mark->isVisible());
        QVERIFY(!mark->text().isEmpty());
        QCOMPARE(mark->parentWidget(), page().Label2->parentWidget());
        QVERIFY(mark->geometry().left() > page().Label2->geometry().right());
        page().mnuStoreQuestion->trigger();
        QTRY_VERIFY(!mark->isVisible());
    }
};

QTEST_MAIN(TestLeavingWork)
#include "test_leaving_work.moc"
