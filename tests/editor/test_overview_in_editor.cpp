// "Список вопросов" in the real window, driven by clicks and keys: the list follows the
// editor, a click or Enter shows a question (asking first about a changed one), rows dragged
// to a new place, the keys that move, copy and delete questions, each undone by "Отменить";
// and the designed window stays as it was beside the list.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/ansi.h"
#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

class TestOverviewInEditor : public EditorTestCase {
    Q_OBJECT

    // Questions tagged A, B, C, ... in order, question `current` shown, and the list open by
    // its key.
    void openWith(int count, int current = 1) {
        QList<Question> questions;
        for (int i = 0; i < count; ++i)
            questions << makeQuestion(QString(QChar('A' + i % 26)), i % 5 + 1);
        m_fx->preload(questions, current);
        QTest::keyClick(page().StText, Qt::Key_F8);
        QVERIFY(page().overviewWindow());
        QTRY_VERIFY(page().overviewWindow()->isVisible());
        QVERIFY(becomesActive(page().overviewWindow()));
    }

    // The tags of the stored questions, in order.
    QString tags() {
        QString t;
        for (int n = 1; n <= doc().QuestionCount; ++n)
            t += FromAnsi(slot(n).question).mid(QStringLiteral("Вопрос ").size(), 1);
        return t;
    }

    QTableView* list() { return page().overviewList(); }
    QPoint rowCenter(int row) {
        return list()->visualRect(list()->model()->index(row, 1)).center();
    }
    QList<int> selectedRows() {
        QList<int> rows;
        for (const QModelIndex& i : list()->selectionModel()->selectedRows()) rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rowCenter(row));
    }
    void press(QWidget* widget, const QKeySequence& key) {
        QTest::keySequence(widget, key);
        QApplication::processEvents();
    }

private slots:
    void opensFromTheMenuAndFollowsTheEditor() {
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 0, "b.bmp"), makeQuestion("C", 3)});
        m_fx->chooseServiceItem(page().action("mnuOverview"));
        QTRY_VERIFY(page().overviewWindow() && page().overviewWindow()->isVisible());
        QCOMPARE(list()->model()->rowCount(), 3);
        QCOMPARE(list()->model()->index(1, 1).data().toString(), QStringLiteral("Вопрос B"));
        QCOMPARE(list()->model()->index(1, 3).data().toString(), QStringLiteral("есть"));
        QCOMPARE(selectedRows(), QList<int>{0});
        m_fx->next();
        QCOMPARE(selectedRows(), QList<int>{1});
        QCOMPARE(list()->currentIndex().row(), 1);
        m_fx->newQuestion();
        QCOMPARE(list()->model()->rowCount(), 4);
        QCOMPARE(selectedRows(), QList<int>{3});
        // Closed and opened again, the window is where it was.
        const QRect place = page().overviewWindow()->geometry();
        page().overviewWindow()->close();
        QTest::keyClick(page().StText, Qt::Key_F8);
        QTRY_VERIFY(page().overviewWindow()->isVisible());
        QCOMPARE(page().overviewWindow()->geometry(), place);
    }

    void clickOrEnterShowsAQuestion() {
        openWith(4);
        clickRow(2);
        QCOMPARE(doc().CurrentQuestion, 3);
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 3"));
        QCOMPARE(page().StText->ansiText(), slot(3).question);
        QTest::keyClick(list(), Qt::Key_Up);
        QTest::keyClick(list(), Qt::Key_Up);
        // Moving in the list shows nothing until Enter.
        QCOMPARE(doc().CurrentQuestion, 3);
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(doc().CurrentQuestion, 1);
        QCOMPARE(selectedRows(), QList<int>{0});
        // The Enter of the number pad too.
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(doc().CurrentQuestion, 2);
    }

    void aChangedQuestionIsAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("stored");
        QTest::newRow("yes: stored") << int(MessageAnswer::Yes) << 3 << true;
        QTest::newRow("no: left") << int(MessageAnswer::No) << 3 << false;
        QTest::newRow("cancel: stays") << int(MessageAnswer::Cancel) << 1 << false;
    }
    void aChangedQuestionIsAskedAbout() {
        QFETCH(int, answer);
        QFETCH(int, current);
        QFETCH(bool, stored);
        openWith(3);
        m_fx->typeInto(page().StText, QStringLiteral(" правка"));
        m_fx->modal.answerMessage(MessageAnswer(answer));
        clickRow(2);
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QVERIFY(m_fx->modal.messages.first().text.startsWith(QStringLiteral("Вопрос 1 изменён")));
        QCOMPARE(doc().CurrentQuestion, current);
        QCOMPARE(slot(1).question.endsWith(ansi(QStringLiteral(" правка"))), stored);
        // The list shows where the editor is.
        QCOMPARE(selectedRows(), QList<int>{current - 1});
    }

    void keysMoveQuestions_data() {
        QTest::addColumn<QList<int>>("ctrlClicked");  // rows added to the selection
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("selected");
        const QKeySequence up(Qt::ALT | Qt::SHIFT | Qt::Key_Up);
        const QKeySequence down(Qt::ALT | Qt::SHIFT | Qt::Key_Down);
        QTest::newRow("up from the editor")
            << QList<int>{} << false << up << "ACBDE" << 2 << QList<int>{1};
        QTest::newRow("down from the editor")
            << QList<int>{} << false << down << "ABDCE" << 4 << QList<int>{3};
        QTest::newRow("two apart, up, from the list")
            << QList<int>{4} << true << up << "ACBED" << 2 << QList<int>{1, 3};
        QTest::newRow("a block down, from the list")
            << QList<int>{3} << true << down << "ABECD" << 4 << QList<int>{3, 4};
    }
    void keysMoveQuestions() {
        QFETCH(QList<int>, ctrlClicked);
        QFETCH(bool, fromList);
        QFETCH(QKeySequence, key);
        QFETCH(QString, tags);
        QFETCH(int, current);
        QFETCH(QList<int>, selected);
        openWith(5, 3);
        for (int row : ctrlClicked) clickRow(row, Qt::ControlModifier);
        const QString before = this->tags();
        press(fromList ? static_cast<QWidget*>(list()) : page().StText, key);
        QCOMPARE(this->tags(), tags);
        QCOMPARE(doc().CurrentQuestion, current);
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: %1").arg(current));
        QCOMPARE(page().StText->ansiText(), slot(current).question);
        QCOMPARE(selectedRows(), selected);
        QVERIFY(doc().Modified);
        // One step of "Отменить".
        press(page().StText, UndoKey());
        QCOMPARE(this->tags(), before);
        QCOMPARE(doc().CurrentQuestion, 3);
    }

    void rowsDroppedMoveQuestions_data() {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("target");  // the row dropped on, upper half
        QTest::addColumn<QString>("tags");
        QTest::newRow("the last before the first") << QList<int>{4} << 0 << "EABCD";
        QTest::newRow("two before the last") << QList<int>{0, 1} << 4 << "CDABE";
    }
    void rowsDroppedMoveQuestions() {
        QFETCH(QList<int>, dragged);
        QFETCH(int, target);
        QFETCH(QString, tags);
        openWith(5);
        clickRow(dragged.first());
        for (int row : dragged.mid(1)) clickRow(row, Qt::ControlModifier);
        // What the list's drag carries, dropped as the window system delivers a drop.
        std::unique_ptr<QMimeData> data(
            list()->model()->mimeData(list()->selectionModel()->selectedIndexes()));
        const QRect rect = list()->visualRect(list()->model()->index(target, 1));
        const QPoint at(rect.center().x(), rect.top() + 2);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &drop);
        QCOMPARE(this->tags(), tags);
        QCOMPARE(list()->model()->rowCount(), 5);
        // The dragged stay selected where they went.
        QCOMPARE(selectedRows().size(), dragged.size());
        press(page().StText, UndoKey());
        QCOMPARE(this->tags(), QStringLiteral("ABCDE"));
    }

    // The mouse starts the list's drag; the offscreen platform ends every drag at once, unmoved,
    // and the list removes nothing of itself.
    void aDragStartedByTheMouseRemovesNothing() {
        openWith(3);
        QSignalSpy moved(list()->model(), SIGNAL(questionsMoved(QList<int>)));
        const QPoint from = rowCenter(0);
        QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, from);
        // The first move makes the press a drag, the next one starts it.
        for (const QPoint to : {rowCenter(1), rowCenter(2)}) {
            QMouseEvent move(QEvent::MouseMove, to, list()->viewport()->mapToGlobal(to),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list()->viewport(), &move);
        }
        // It started (its object goes once the events are handled) and ended.
        QCOMPARE(list()->findChildren<QDrag*>().size(), 1);
        const QPoint to = rowCenter(2);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(tags(), QStringLiteral("ABC"));
        QCOMPARE(list()->model()->rowCount(), 3);
        QVERIFY(moved.isEmpty());
        QVERIFY(!doc().Modified);
    }

    // Under a real X server the list's own drag carries the rows all the way: the mouse takes
    // the third question (C) above the first (A), as a teacher drags it (the x11 run).
    void aMouseDragMovesQuestions() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("a drag that ends needs a real X server: the test's x11 run");
        openWith(3);
        QWidget* viewport = list()->viewport();
        const QPoint from = rowCenter(2);
        const QPoint to =
            list()->visualRect(list()->model()->index(0, 1)).topLeft() + QPoint(10, 3);
        const auto moveTo = [viewport](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        };
        clickRow(2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // From the second move on the drag runs a loop of its own: the rest comes from in it.
        QTimer::singleShot(300, viewport, [=] { moveTo(to + QPoint(0, 8)); });
        QTimer::singleShot(600, viewport, [=] { moveTo(to); });
        QTimer::singleShot(900, viewport,
                           [=] { QTest::mouseRelease(viewport, Qt::LeftButton, {}, to); });
        for (const QPoint at : {from - QPoint(0, 4), from - QPoint(0, 20)}) moveTo(at);
        QTRY_COMPARE_WITH_TIMEOUT(tags(), QStringLiteral("CAB"), 5000);
        QVERIFY(doc().Modified);
    }

    void copyAfterTheCurrent() {
        openWith(3, 2);
        press(page().StText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
        QCOMPARE(tags(), QStringLiteral("ABBC"));
        QCOMPARE(slot(3), slot(2));
        QCOMPARE(doc().CurrentQuestion, 3);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 4"));
        QCOMPARE(selectedRows(), QList<int>{2});
        press(page().StText, UndoKey());
        QCOMPARE(tags(), QStringLiteral("ABC"));
        QCOMPARE(doc().CurrentQuestion, 2);
    }

    void copyInAFullTestSaysSo() {
        openWith(MaxQuestions, 5);
        m_fx->modal.answerMessage();
        press(list(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages.first().text,
                 QStringLiteral("В тесте уже 100 вопросов, больше добавить нельзя."));
        QCOMPARE(doc().QuestionCount, MaxQuestions);
        QVERIFY(!doc().Modified);
    }

    void deleteSeveralAtOnce() {
        openWith(5, 2);
        clickRow(3, Qt::ControlModifier);
        clickRow(4, Qt::ControlModifier);
        press(list(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(tags(), QStringLiteral("AC"));
        // The question that followed the current one, deleted, is shown.
        QCOMPARE(doc().CurrentQuestion, 2);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 2"));
        QCOMPARE(page().StText->ansiText(), slot(2).question);
        QCOMPARE(list()->model()->rowCount(), 2);
        QVERIFY(page().LbNotice()->text().startsWith(QStringLiteral("Удалено вопросов: 3.")));
        // One step brings all three back.
        press(page().StText, UndoKey());
        QCOMPARE(tags(), QStringLiteral("ABCDE"));
    }

    void theDesignedWindowStaysAsItWas() {
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2)});
        QVERIFY(becomesActive(&form()));
        const QImage closed = form().grab().toImage();
        QTest::keyClick(page().StText, Qt::Key_F8);
        QTRY_VERIFY(page().overviewWindow()->isVisible());
        QVERIFY(becomesActive(page().overviewWindow()));
        QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
        form().grab().save(QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/editor_beside_overview.png"));
        page().overviewWindow()->grab().save(
            QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/overview.png"));
        // A window of its own beside the editor: nothing of the editor's is covered or moved,
        // and with the editor active again it is the same to the pixel.
        QVERIFY(page().overviewWindow()->isWindow());
        QCOMPARE(form().size(), closed.size() / closed.devicePixelRatio());
        form().activateWindow();
        QVERIFY(becomesActive(&form()));
        QVERIFY(page().overviewWindow()->isVisible());
        QVERIFY(form().grab().toImage() == closed);
        page().overviewWindow()->close();
        QApplication::processEvents();
        QVERIFY(form().grab().toImage() == closed);
    }
};

QTEST_MAIN(TestOverviewInEditor)
#include "test_overview_in_editor.moc"
