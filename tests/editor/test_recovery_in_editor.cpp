// Recovery copies in the editor: written at each command that drops the test and by the
// timer, holding what the boxes show, restored through "Восстановить тест..." byte for
// byte; a failure shows once beside the menus, never as a box, and a failure around the
// copy offered at start stops nothing.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "document/file_format.h"
#include "document/recovery_copies.h"
#include "document/recovery_runs.h"
#include "editor/recovery_window.h"
#include "editor/recovery_writer.h"
#include "editor_fixture.h"
#include "event_loop.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Every test starts with no copies (the window's own init comes from the base class); the
// marker of the window's run stays.
void clearCopies() {
    // The name mask is what spares the run marker, so only files whose names begin with "copy-"
    // go. A folder that does not exist yet gives an empty list, and the loop does nothing.
    QDir folder(RecoveryStore::DefaultFolder());
    for (const QString& name : folder.entryList({QStringLiteral("copy-*")}, QDir::Files))
        folder.remove(name);
}

// Builds a fresh store on each call, so the answer is what lies on disk at that moment. Wait for
// the writer first, or a copy still being written may be missed.
QList<RecoveryCopy> copies() { return RecoveryStore(RecoveryStore::DefaultFolder()).list(); }

// Texts of one line each, which the file holds as they are.
Question oneLineQuestion(const QString& tag, int rightAnswer) {
    Question q = makeQuestion(tag, rightAnswer);
    q.question = ansi(QStringLiteral("Вопрос %1?").arg(tag));
    return q;
}

}  // namespace

// The data folder lasts for the whole program and is shared by its tests, which is why each test
// clears the copies before it sets up its work. Dialog and message answers are queued on
// m_fx->modal before the command that raises them, because a modal box runs inside that command's
// trigger().
class TestRecoveryInEditor : public EditorTestCase {
    Q_OBJECT
    QTemporaryDir m_dataHome;

    // Uses the writer without a null check, so call it when the page already has one; the timer
    // case tests the pointer before it gets here.
    void waitForCopies() { page().recoveryWriter()->waitForDone(); }

    // Two questions, the second on screen with text typed but not stored.
    TestDocument prepareWork() {
        // Question 2 is put on screen so that the typed text belongs to it, while the table still
        // holds its old wording.
        m_fx->preload({oneLineQuestion("A", 1), oneLineQuestion("B", 2)}, 2);
        page().Label6->setText(QStringLiteral("Химия"));
        m_fx->typeInto(page().StText, QStringLiteral(" и ещё"));
        doc().Modified = true;
        // The expectation is a separate copy of the document, so the typed text can be added to
        // its question 2 while doc() stays without it. A recovery copy equal to this one must
        // therefore have taken the text from the box.
        TestDocument expected = doc();
        Question* q = expected.table.mutableSlot(2);
        q->question += ansi(QStringLiteral(" и ещё"));
        // No settings box is touched above, so these are the values the untouched boxes must give.
        // The second, 45, is the one that EdTime shows after a restore.
        expected.settings = SettingsFromValues({10, 45, 90, 75, 60});
        return expected;
    }

    void restoreNewest() {
        // The handler must be in place before the trigger, since the dialog opens and ends within
        // it. The cast is unchecked: the next dialog has to be the recovery window.
        m_fx->modal.handleDialog([](QDialog& dialog) {
            auto& window = static_cast<RecoveryWindow&>(dialog);
            // Row 0 is the newest copy, an order that restoreWindowListsNewestFirst checks.
            window.list()->setCurrentItem(window.list()->topLevelItem(0));
            window.accept();
            return window.result();
        });
        page().mnuRestore->trigger();
    }

private slots:
    void initTestCase() {
        // Tests close windows; without this, closing the last one would ask the application to
        // quit while later tests still need it.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // A data folder of this run's own: no other test program meets its copies and runs.
        QVERIFY(m_dataHome.isValid());
        // Qt runs initTestCase before the first init, so the variable is set before any fixture
        // window looks for its data folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    void triggers_data() {
        // The string picks the branch in triggers(); a value that matches no branch there is
        // handled as the timer.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("new test") << "new";
        QTest::newRow("a successful open") << "open";
        QTest::newRow("exit answered No") << "exit";
        QTest::newRow("closing answered No") << "close";
        QTest::newRow("the timer while modified") << "timer";
    }

    void triggers() {
        clearCopies();
        QFETCH(QString, trigger);
        const TestDocument expected = prepareWork();
        // Leaving the question typed into, answered No: the copy still keeps what is typed.
        if (trigger != "timer") m_fx->modal.answerMessage(MessageAnswer::No);
        if (trigger == "new") {
            page().mnuNew->trigger();
        } else if (trigger == "open") {
            QFile file(m_fx->exeDir() + "Answer/other.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1 2 3 4 5\r\nQ\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n\r\n");
            // Closing flushes the buffered text, so the program finds the whole file when it opens
            // it.
            file.close();
            m_fx->modal.chooseFile(file.fileName());
            page().mnuOpTest->trigger();
        } else if (trigger == "exit" || trigger == "close") {
            // A second No on top of the one queued above: these two paths raise two messages,
            // while new and open raise one.
            m_fx->modal.answerMessage(MessageAnswer::No);
            QVERIFY(EndsProgram([&] {
                if (trigger == "exit")
                    page().mnuExit->trigger();
                else
                    form().close();
            }));
        } else {
            auto* timer = form().findChild<QTimer*>(QStringLiteral("RecoveryTimer"));
            QVERIFY(timer);
            // Checked before start(10), which overwrites the interval: 2 * 60 * 1000 is 120000 ms,
            // and afterwards it would read 10.
            QCOMPARE(timer->interval(), 2 * 60 * 1000);
            timer->start(10);
            QTRY_VERIFY(page().recoveryWriter() && !copies().isEmpty());
            // Several 10 ms ticks may have passed by now, yet exactly one copy is expected below,
            // so repeated ticks over the same work must not pile up files.
            timer->stop();
        }
        waitForCopies();
        const QList<RecoveryCopy> written = copies();
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0].title, QStringLiteral("Химия"));
        QCOMPARE(written[0].questionCount, 2);
        TestFileError error;
        const std::optional<TestFileContent> content = RecoveryStore::read(written[0], &error);
        QVERIFY2(content, qPrintable(error.message));
        // Compares the whole table, including the typed ending of question 2 that was answered No
        // and so was not stored in the document.
        QVERIFY(content->table == expected.table);
        QCOMPARE(content->settings, expected.settings);
        // Nothing is written into the program's folders.
        QCOMPARE(QDir(m_fx->exeDir() + "Picture").entryList(QDir::Files).size(), 0);
    }

    void nothingToLoseWritesNoCopy() {
        clearCopies();
        m_fx->preload({makeQuestion("A", 1)});
        page().mnuNew->trigger();
        QVERIFY(m_fx->modal.messages.isEmpty());
        // Without this wait an empty folder could just mean that the write had not finished yet.
        waitForCopies();
        QVERIFY(copies().isEmpty());
    }

    void textTypedIntoAnEmptyTestIsItsFirstQuestion() {
        clearCopies();
        m_fx->typeInto(page().StText, QStringLiteral("Первый"));
        m_fx->modal.answerMessage(MessageAnswer::No);  // not made question 1
        page().mnuNew->trigger();
        waitForCopies();
        QCOMPARE(copies().size(), 1);
        // The document itself counts no questions here; the one counted comes from the text box.
        QCOMPARE(copies()[0].questionCount, 1);
        const std::optional<TestFileContent> content = RecoveryStore::read(copies()[0], nullptr);
        QVERIFY(content);
        QCOMPARE(content->table.slot(1).question, ansi(QStringLiteral("Первый")));
    }

    void restoreOpensTheCopyAsOpenDoes() {
        clearCopies();
        const TestDocument expected = prepareWork();
        m_fx->modal.answerMessage(MessageAnswer::No);  // the question typed into: not stored
        page().mnuNew->trigger();
        waitForCopies();
        // The document is empty at this point, so whatever the checks below find must have come
        // from the copy.
        QCOMPARE(doc().QuestionCount, 0);
        restoreNewest();
        QCOMPARE(m_fx->modal.dialogsRun, 1);
        QVERIFY(doc().table == expected.table);
        QCOMPARE(int(doc().QuestionCount), 2);
        // The work was left at question 2, but a restore shows question 1, hence slot(1) in the
        // check of StText below.
        QCOMPARE(doc().CurrentQuestion, 1);
        // Restored work still counts as unsaved, so leaving it will ask again.
        QVERIFY(doc().Modified);
        QCOMPARE(page().Label6->text(), QStringLiteral("Химия"));
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 2"));
        QCOMPARE(page().StText->ansiText(), expected.table.slot(1).question);
        QCOMPARE(page().EdTime->text(), QStringLiteral("45"));
        // Saved as a teacher's file, it holds the same bytes as the copy.
        m_fx->modal.chooseFile(m_fx->exeDir() + "Answer/restored.txt");
        page().mnuSave->trigger();
        QFile saved(m_fx->exeDir() + "Answer/restored.txt");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QFile copy(copies().last().path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), copy.readAll());
    }

    void restoreWindowListsNewestFirst() {
        clearCopies();
        RecoveryStore store(RecoveryStore::DefaultFolder());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The older copy is written first, so the expected order has to come from the times, 60
        // seconds apart, and not from the order of writing. The empty doc() gives the row its
        // count of 0.
        QVERIFY(store.write(doc(), QStringLiteral("старая"), now.addSecs(-60), nullptr));
        TestDocument three;
        three.QuestionCount = 3;
        QVERIFY(store.write(three, QStringLiteral("новая"), now, nullptr));
        QStringList rows;
        QString shownTime;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            auto& window = static_cast<RecoveryWindow&>(dialog);
            for (int i = 0; i < window.list()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = window.list()->topLevelItem(i);
                rows << item->text(1) + '/' + item->text(2);
            }
            shownTime = window.list()->topLevelItem(0)->text(0);
            return int(QDialog::Rejected);
        });
        page().mnuRestore->trigger();
        QCOMPARE(rows, QStringList({"новая/3", "старая/0"}));
        // The time is handed over in UTC and shown as local time, to the second.
        QCOMPARE(shownTime, now.toLocalTime().toString("dd.MM.yyyy HH:mm:ss"));
        QCOMPARE(int(doc().QuestionCount), 0);  // cancelled: nothing changes
    }

    void failureShowsOnceWithoutABox() {
        clearCopies();
        // A file where the folder of copies should be.
        const QString folder = RecoveryStore::DefaultFolder();
        // The folder has to go before a file can take its name, and its parent must exist because
        // opening a file creates no folders.
        QDir(folder).removeRecursively();
        QDir().mkpath(QFileInfo(folder).path());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        prepareWork();
        int notes = 0;
        connect(page().recoveryWriter(), &RecoveryWriter::failed, this, [&] { ++notes; });
        page().keepRecoveryCopy();
        page().keepRecoveryCopy();
        waitForCopies();
        // Both failures are signalled, but they share one label; the polling runs the event loop
        // so that signals can arrive.
        QTRY_COMPARE(notes, 2);
        auto* notice = page().LbNotice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Резервная копия не записана"));
        QVERIFY(m_fx->modal.messages.isEmpty());
        QVERIFY(blocker.remove());
        // With the blocking file gone, the next write has to make the folder again and succeed,
        // which takes the notice away.
        page().keepRecoveryCopy();
        waitForCopies();
        QTRY_VERIFY(!notice->isVisible());
    }

    void offerAtStartStopsAtNoFailure_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the folder of copies is a file") << "folder";
        QTest::newRow("the copy offered is no test") << "copy";
    }

    void offerAtStartStopsAtNoFailure() {
        QFETCH(QString, failure);
        clearCopies();
        const QString folder = RecoveryStore::DefaultFolder();
        // Stays empty for "folder", where no message may appear; for "copy" it holds the one
        // offer.
        QStringList expected;
        if (failure == "folder") {
            QDir(folder).removeRecursively();
            QDir().mkpath(QFileInfo(folder).path());
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // The window of the fixture has dealt with the runs at its start: it is marked.
            QTRY_COMPARE(MarkedRuns(folder).size(), 1);
            // A run killed after it wrote a copy, which was spoilt afterwards.
            QProcess run;
            run.start(QStringLiteral(RECOVERY_RUN_PROBE), {folder, QStringLiteral("run")});
            QVERIFY(run.waitForReadyRead());
            // The probe prints one line; the id of its run is what follows the first four
            // characters.
            const QString id = QString::fromUtf8(run.readLine()).trimmed().mid(4);
            run.kill();
            // The process must be gone before the new window starts, so that its run counts as
            // ended.
            QVERIFY(run.waitForFinished());
            QVERIFY(RecoveryStore(folder, id)
                        .write(doc(), QStringLiteral("Химия"), QDateTime::currentDateTimeUtc(),
                               nullptr));
            // Opening for writing truncates the copy, so nothing of the test remains but the text
            // written here.
            QFile spoilt(copies().constFirst().path);
            QVERIFY(spoilt.open(QIODevice::WriteOnly));
            spoilt.write("no test\r\n");
            m_fx->modal.answerMessage(MessageAnswer::Yes);
            m_fx->modal.answerMessage(MessageAnswer::Ok);
            expected << QStringLiteral(
                            "Редактор был закрыт, не сохранив тест «Химия» "
                            "(0 вопросов, %1). Восстановить его?")
                            .arg(copies().constFirst().time.toLocalTime().toString(
                                "dd.MM.yyyy HH:mm:ss"));
        }
        TTestForm started(m_fx->exeDir());
        EditorPage startedPage(started);
        started.show();
        QVERIFY(QTest::qWaitForWindowExposed(&started));
        // When no message is expected, the comparison below would pass at once with 0; this wait
        // gives an unwanted one time to appear.
        QTest::qWait(50);  // its first paint, and what follows it
        // Each offer accepted brings two messages, the question and then the error: 1 * 2 = 2 for
        // "copy", 0 for "folder".
        QTRY_COMPARE(m_fx->modal.messages.size(), expected.size() * 2);
        if (!expected.isEmpty()) {
            QCOMPARE(m_fx->modal.messages[0].text, expected[0]);
            QCOMPARE(m_fx->modal.messages[1].kind, MessageKind::Error);
        }
        // The window goes on with the empty test it started with.
        QCOMPARE(int(startedPage.document().QuestionCount), 0);
        m_fx->typeInto(startedPage.StText, QStringLiteral("Первый"));
        startedPage.keepRecoveryCopy();
        startedPage.recoveryWriter()->waitForDone();
        // The blocking file is removed so that a later test can have its folder; the wait above
        // makes sure that no write is still under way.
        if (failure == "folder") QVERIFY(QFile::remove(folder));
    }
};

// Supplies main() with a widget application. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp.
QTEST_MAIN(TestRecoveryInEditor)
#include "test_recovery_in_editor.moc"
