// Every key of the tool-bar and menu commands, sent as real key events to the box that has
// the focus: the key does what a click on its button or menu item does, in two windows
// prepared alike, also where the button is disabled.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

// Presses the keys of the editor's commands and checks what they do to the window. The tool-bar
// and answer tests work in pairs: prepare builds a state, the key is sent to the focused box, the
// results are copied out, restart replaces the window, and the same state is then driven with the
// mouse and compared. Modal answers are queued before the command, because its windows open while
// the key or click is being handled. The remaining tests count triggered actions, look at the keys
// shown in the menus, search for keys claimed twice, and make sure no pressed key reaches New test
// or Exit.
Q_DECLARE_METATYPE(QKeySequence)

namespace {

// Middle and First load the same three questions but start at 2, which has a picture, or at 1,
// which has none. Empty loads nothing, and Full holds MaxQuestions questions, so adding one more
// is refused.
enum class Setup { Middle, First, Empty, Full };

// Closes every window a command opens, as Esc would.
struct ClosingModal final : ModalDriver {
    // Counts the windows asked for, so a test can tell that its keys really reached commands.
    int calls = 0;
    MessageAnswer message(QWidget*, const MessageRequest&) override {
        ++calls;
        return MessageAnswer::No;
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget*, const FileDialogRequest&) override {
        ++calls;
        return std::nullopt;
    }
    int runDialog(QDialog&) override {
        ++calls;
        return QDialog::Rejected;
    }
};

}  // namespace

// Needed to carry Setup through the QTest data columns. The macro specializes a template of the
// global namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(Setup)

class TestKeys : public EditorTestCase {
    Q_OBJECT

    void prepare(Setup setup) {
        // Written before the questions are loaded, since question B names this file and is the one
        // shown in Middle.
        QVERIFY(writePicture(m_fx->picturePath("p.bmp"), "BMP"));
        if (setup == Setup::Full) {
            QList<Question> all;
            for (int n = 1; n <= MaxQuestions; ++n) all << makeQuestion(QString::number(n), 1);
            m_fx->preload(all, 100);
        } else if (setup != Setup::Empty) {
            m_fx->preload(
                {makeQuestion("A", 1), makeQuestion("B", 2, "p.bmp"), makeQuestion("C", 3)},
                setup == Setup::First ? 1 : 2);
        }
        // Typed but not stored, and the focus in an answer box, as while a teacher types.
        m_fx->typeInto(page().StText2, QStringLiteral(" правка"));
        // The tests send their keys to whichever widget has the focus, so the comparison only
        // means something if it starts in this box.
        QCOMPARE(QApplication::focusWidget(), page().StText2);
    }

    // A fresh window, as init makes it.
    void restart() {
        // Checked while the old fixture still exists: an answer that was queued for the key but
        // never asked for would otherwise vanish with it.
        QVERIFY(m_fx->modal.allAnswersUsed());
        // Destroys the old window first. Assigning the new fixture directly would construct it
        // while the old one was still alive.
        m_fx.reset();
        m_fx = std::make_unique<EditorFixture>();
        QVERIFY(m_fx->start());
    }

    // Has to be called after prepare and before the command. It also has to be called again after
    // restart, because the new fixture starts with a queue of its own.
    void scriptAnswers(const QString& answers) {
        if (answers == "cancel dialog") m_fx->modal.cancelFileDialog();
        if (answers == "ok") m_fx->modal.answerMessage();
        // Leaving the question typed into: not stored.
        if (answers == "no") m_fx->modal.answerMessage(MessageAnswer::No);
    }

private slots:
    void toolBarKeys_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("answers");
        // Whether describeState must differ after the command. Cancelled, refused and disabled
        // commands expect false.
        QTest::addColumn<bool>("changes");
        const QKeySequence prev(Qt::CTRL | Qt::Key_PageUp), next(Qt::CTRL | Qt::Key_PageDown),
            add(Qt::CTRL | Qt::Key_N), insert(Qt::CTRL | Qt::Key_I),
            remove(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), attach(Qt::CTRL | Qt::Key_R),
            drop(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
        QTest::newRow("Ctrl+PgUp previous")
            << prev << "SpeedButton1" << Setup::Middle << "no" << true;
        QTest::newRow("Ctrl+PgUp at the first")
            << prev << "SpeedButton1" << Setup::First << "" << false;
        QTest::newRow("Ctrl+PgDn next") << next << "SpeedButton2" << Setup::Middle << "no" << true;
        QTest::newRow("Ctrl+N new question")
            << add << "SpeedButton3" << Setup::Middle << "" << true;
        QTest::newRow("Ctrl+N first question")
            << add << "SpeedButton3" << Setup::Empty << "" << true;
        // The refusal shows a message, which "ok" answers, and the state stays as it was.
        QTest::newRow("Ctrl+N in a full test")
            << add << "SpeedButton3" << Setup::Full << "ok" << false;
        QTest::newRow("Ctrl+I insert question")
            << insert << "SpeedButton7" << Setup::Middle << "" << true;
        QTest::newRow("Ctrl+Shift+Del delete")
            << remove << "SpeedButton5" << Setup::Middle << "" << true;
        QTest::newRow("Ctrl+Shift+Del, no question")
            << remove << "SpeedButton5" << Setup::Empty << "" << false;
        QTest::newRow("Ctrl+R attach picture")
            << attach << "SpeedButton6" << Setup::Middle << "cancel dialog" << false;
        QTest::newRow("Ctrl+R disabled") << attach << "SpeedButton6" << Setup::Empty << "" << false;
        // Works in Middle because question B has a picture. The row below uses First, where
        // question A has none and the button is disabled.
        QTest::newRow("Ctrl+Shift+R remove picture")
            << drop << "SpeedButton4" << Setup::Middle << "" << true;
        QTest::newRow("Ctrl+Shift+R disabled")
            << drop << "SpeedButton4" << Setup::First << "" << false;
    }

    void toolBarKeys() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, button);
        QFETCH(Setup, setup);
        QFETCH(QString, answers);
        QFETCH(bool, changes);
        prepare(setup);
        auto* b = form().findChild<SpeedButton*>(button);
        QVERIFY(b);
        const bool enabled = b->isEnabled();
        // Taken after prepare, so the unsaved typing is already part of it and does not count as a
        // change made by the command.
        const QString before = page().describeState();
        scriptAnswers(answers);
        QTest::keySequence(QApplication::focusWidget(), key);
        // This and the next three values are copies, because restart destroys the page and the
        // modal they are read from.
        const QString byKey = page().describeState();
        const QString keyText = page().StText2->toPlainText();
        const auto keyMessages = m_fx->modal.messages.size();
        const auto keyDialogs = m_fx->modal.fileRequests.size();

        restart();
        prepare(setup);
        scriptAnswers(answers);
        // The button is looked up again, since b pointed into the window that restart destroyed.
        QTest::mouseClick(form().findChild<SpeedButton*>(button), Qt::LeftButton);
        QCOMPARE(byKey, page().describeState());
        QCOMPARE(keyText, page().StText2->toPlainText());  // the key typed nothing
        QCOMPARE(keyMessages, m_fx->modal.messages.size());
        QCOMPARE(keyDialogs, m_fx->modal.fileRequests.size());
        // Equal results alone would also come from a key and a click that both did nothing, so the
        // row states which outcome is right.
        QCOMPARE(byKey != before, changes);
        // Keeps the table honest: a row whose button is disabled may not expect a change.
        if (!enabled) QVERIFY(!changes);
    }

    void rightAnswerKeys_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<Setup>("setup");
        QTest::newRow("Ctrl+1, a new selection") << 1 << Setup::Middle;
        // Middle shows question B, whose right answer is 2, so this key meets an item that is
        // already checked.
        QTest::newRow("Ctrl+2, the item already selected") << 2 << Setup::Middle;
        QTest::newRow("Ctrl+5") << 5 << Setup::First;
        QTest::newRow("Ctrl+3 with no question") << 3 << Setup::Empty;
    }

    void rightAnswerKeys() {
        QFETCH(int, item);
        QFETCH(Setup, setup);
        prepare(setup);
        // The digit key codes are consecutive, so item 3 gives Key_0 + 3, which is Key_3. The
        // buttons count from 0, so the same item is button(2).
        QTest::keySequence(QApplication::focusWidget(),
                           QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + item)));
        const QString byKey = page().describeState();
        QCOMPARE(QApplication::focusWidget(), page().RadioGroup1->button(item - 1));
        restart();
        prepare(setup);
        m_fx->clickAnswer(item);
        QCOMPARE(byKey, page().describeState());
        QCOMPARE(QApplication::focusWidget(), page().RadioGroup1->button(item - 1));
    }

    void menuKeys_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("Ctrl+O open") << QKeySequence(Qt::CTRL | Qt::Key_O) << "mnuOpTest";
        QTest::newRow("Ctrl+S save") << QKeySequence(Qt::CTRL | Qt::Key_S) << "mnuSaveTest";
        QTest::newRow("Ctrl+Shift+S save as")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "mnuSave";
        QTest::newRow("Ctrl+L question list") << QKeySequence(Qt::CTRL | Qt::Key_L) << "N2";
        QTest::newRow("Ctrl+Shift+O restore")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << "mnuRestore";
    }

    // Needs no second window: it counts how often the action fires and then checks that the queued
    // answers were used up.
    void menuKeys() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, item);
        prepare(Setup::Middle);
        auto* action = page().action(item);
        QVERIFY(action);
        int triggered = 0;
        connect(action, &QAction::triggered, this, [&] { ++triggered; });
        // Open and restore leave the question typed into: not stored.
        if (item == "mnuOpTest" || item == "mnuRestore")
            m_fx->modal.answerMessage(MessageAnswer::No);
        // Restore opens a dialog of its own, not a file dialog, so it is rejected through a
        // handler.
        if (item == "mnuRestore")
            m_fx->modal.handleDialog([](QDialog&) { return int(QDialog::Rejected); });
        else
            m_fx->modal.cancelFileDialog();
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(triggered, 1);
        // Shows that the command went on to open its window, beyond merely firing the action.
        QVERIFY(m_fx->modal.allAnswersUsed());
    }

    void designedMenusShowNoKeysAndServiceItemsDo() {
        for (QMenu* menu : {page().N1, page().mnu}) {
            for (QAction* action : menu->actions())
                if (action != page().mnuHelp)
                    QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        }
        QCOMPARE(page().mnuHelp->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(page().mnuStoreQuestion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Enter));
        QCOMPARE(page().mnuRestore->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        QVERIFY(page().mnuService->menuAction()->isVisible());
        // The keys beside the items of the open menu, for a look.
        QMenuBar* bar = form().menuBar();
        // Menu bar entries are not widgets, so the click goes to the bar itself, at the centre of
        // the entry's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(page().mnuService->menuAction()).center());
        QTRY_VERIFY(page().mnuService->isVisible());
        const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folder);
        // The picture is only saved, not compared with anything. The check fails only if it cannot
        // be written.
        QVERIFY(page().mnuService->grab().save(folder + "/service-menu-keys.png"));
        page().mnuService->close();
    }

    // One key, one command in each window: a key that two commands of a window shared would
    // start neither.
    void noTwoCommandsShareAKey() {
        // Opened, the windows beside the editor bring their own commands.
        page().action(QStringLiteral("mnuOverview"))->trigger();
        page().action(QStringLiteral("mnuFind"))->trigger();
        QMap<QString, QStringList> commands;  // "window: key" -> the commands with it
        // Counts a key under the top-level window of the widget that holds it, so the same key in
        // two windows is no clash. A command met twice in one window is listed once.
        const auto add = [&](const QWidget* where, const QKeySequence& key, const QString& name) {
            QStringList& names = commands[where->window()->objectName() + u' ' + key.toString()];
            if (!names.contains(name)) names << name;
        };
        // An action may belong to several widgets, and its keys are entered for the window of
        // each.
        for (QAction* action : form().findChildren<QAction*>())
            for (QObject* object : action->associatedObjects())
                if (auto* widget = qobject_cast<QWidget*>(object))
                    for (const QKeySequence& key : action->shortcuts())
                        // A key of the whole program is counted with the editor's.
                        add(action->shortcutContext() == Qt::ApplicationShortcut ? &form() : widget,
                            key, action->objectName());
        for (QShortcut* shortcut : form().findChildren<QShortcut*>()) {
            // A designed menu's key: the shortcut of its action, named after it.
            QString name = shortcut->objectName();
            // A shortcut named "mnuSaveKey" becomes "mnuSave", so it and the action of that name
            // count as one command, not two that clash.
            if (name.endsWith(QStringLiteral("Key"))) name.chop(3);
            add(shortcut->parentWidget(), shortcut->key(),
                name.isEmpty() ? shortcut->key().toString() : name);
        }
        QStringList shared;
        for (auto it = commands.cbegin(); it != commands.cend(); ++it)
            if (it.value().size() > 1)
                shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
        // Guards against a search that found hardly any keys and so had nothing to compare.
        QVERIFY(commands.size() >= 25);
    }

    void noKeyStartsNewTestOrExit() {
        // Every key of the window is pressed; the windows that some of them open are closed.
        ClosingModal closing;
        // The driver is a local object, so the fixture's own must be put back before this function
        // ends.
        SetModalDriver(&closing);
        int dropped = 0;
        connect(page().mnuNew, &QAction::triggered, this, [&] { ++dropped; });
        connect(page().mnuExit, &QAction::triggered, this, [&] { ++dropped; });
        // Collected before the first press, so commands that run later cannot alter the list being
        // walked.
        QList<QKeySequence> keys;
        for (QAction* action : form().findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts()) keys << key;
        QVERIFY(keys.size() >= 18);
        for (const QKeySequence& key : keys) {
            // The previous key may have moved the focus or changed the test, so the state is set
            // up again for each one, in the same window.
            prepare(Setup::Middle);
            QTest::keySequence(QApplication::focusWidget(), key);
        }
        SetModalDriver(&m_fx->modal);
        QCOMPARE(dropped, 0);
        // Without this, the zero above would also hold if the keys had started nothing at all.
        QVERIFY(closing.calls > 0);
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
