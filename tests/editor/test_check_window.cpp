// The window "Проверка теста", opened from the menu "Сервис" and driven by real input: its
// list, the jump to a question, the finding for edits not yet stored, and its refresh.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "editor/check_window.h"
#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "typing.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QStringList lines(const CheckWindow* window) {
    QStringList texts;
    for (int i = 0; i < window->list()->count(); ++i) texts << window->list()->item(i)->text();
    return texts;
}

QString tableOf(TestDocument& doc) {
    QStringList rows;
    for (int n = 1; n <= doc.QuestionCount; ++n) {
        const Question& q = doc.table.slot(n);
        rows << QString::fromLatin1(q.question.toHex()) + QString::number(q.rightAnswer);
    }
    return rows.join(u',');
}

}  // namespace

class TestCheckWindow : public EditorTestCase {
    Q_OBJECT

    // The settings fields as a teacher fills them in: nothing to say about the whole test.
    void fillSettings() {
        const QStringList values = {"1", "30", "90", "70", "50"};
        QLineEdit* fields[] = {page().EdNumAns, page().EdTime, page().EdBall4, page().EdBall3,
                               page().EdBall2};
        for (int i = 0; i < 5; ++i) fields[i]->setText(values[i]);
    }

    // Three questions: 1 is clean, 2 has no correct answer and an empty answer, 3 names a
    // missing picture.
    void preloadThree(int current = 1) {
        Question second = makeQuestion("2", 0);
        second.answers[3].clear();
        m_fx->preload({makeQuestion("1", 1), second, makeQuestion("3", 2, "map.bmp")}, current);
        fillSettings();
    }

    // Opens the window as a user does: a click on "Сервис", then on "Проверить тест".
    CheckWindow* openByMouse() {
        QMenuBar* bar = form().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(page().mnuService->menuAction()).center());
        if (!QTest::qWaitFor([&] { return page().mnuService->isVisible(); })) return nullptr;
        QTest::mouseClick(page().mnuService, Qt::LeftButton, {},
                          page().mnuService->actionGeometry(page().mnuCheck).center());
        return page().checkWindow();
    }

    CheckWindow* openByKey() {
        QTest::keyClick(&form(), Qt::Key_F7);
        return page().checkWindow();
    }

    // A double-click as a mouse gives it: press, release, double-click, release.
    static void doubleClick(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The window system activates a window after the call that asks for it.
    static bool becomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // Lets the window take in what changed.
    static void settle() { QTest::qWait(1); }

private slots:
    void menuSitsBetweenTestAndHelp();
    void listsFindingsByQuestionErrorsFirst();
    void enterAndDoubleClickShowTheQuestion();
    void editsOnScreenGiveAFinding();
    void refreshesWhenTheTestChanges();
    void keyboardAndScreenReaderAlone();
    void staysBesideTheEditor();
    void theTeacherGoesOnInTheEditor();
};

void TestCheckWindow::menuSitsBetweenTestAndHelp() {
    QStringList menus;
    for (QAction* a : form().menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, (QStringList{"Работа с тестом", "Сервис", "Справка"}));
    QVERIFY(page().mnuService->menuAction()->isVisible());
    // Undo and redo come first, then a separator and the check; other commands of "Сервис"
    // (printing, the exchange) follow it.
    QCOMPARE(page().mnuService->actions().value(0), page().mnuUndo);
    QCOMPARE(page().mnuService->actions().value(1), page().mnuRedo);
    QVERIFY(page().mnuService->actions().value(2)->isSeparator());
    QCOMPARE(page().mnuService->actions().value(3), page().mnuCheck);
    QCOMPARE(page().mnuCheck->text(), QStringLiteral("Проверить тест"));
    QStringList workMenu;
    for (QAction* a : page().N1->actions()) workMenu << a->text();
    QCOMPARE(workMenu, (QStringList{"Создать новый тест", "Открыть файл ", "Сохранить",
                                    "Сохранить как...", "Сохранить вопросы", "", "Выход"}));

    preloadThree();
    CheckWindow* window = openByMouse();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Проверка теста"));
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->parentWidget(), &form());
    // Non-modal: the editor still takes input while the window is open.
    m_fx->next();
    QCOMPARE(doc().CurrentQuestion, 2);
}

void TestCheckWindow::listsFindingsByQuestionErrorsFirst() {
    preloadThree();
    page().EdTime->setText("0");
    CheckWindow* window = openByMouse();
    QVERIFY(window);
    QCOMPARE(lines(window),
             (QStringList{"Тест: «Время» равно 0", "Вопрос 2: не отмечен правильный ответ",
                          "Вопрос 2: ответ 4 пуст",
                          "Вопрос 3: рисунка «map.bmp» нет в папке рисунков"}));
    QCOMPARE(window->summary()->text(), QStringLiteral("Ошибок: 2, предупреждений: 2."));
    QCOMPARE(window->list()->item(1)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("ошибка. Вопрос 2: не отмечен правильный ответ"));
    QCOMPARE(window->list()->item(2)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("предупреждение. Вопрос 2: ответ 4 пуст"));

    // A picture put into the folder counts at the next look.
    QVERIFY(writePicture(m_fx->picturePath("map.bmp"), "BMP"));
    QVERIFY(page().EdTime->text() == "0");
    QTest::keyClick(page().EdTime, Qt::Key_Backspace);
    TypeText(page().EdTime, "45");
    settle();
    QCOMPARE(lines(window),
             (QStringList{"Вопрос 2: не отмечен правильный ответ", "Вопрос 2: ответ 4 пуст"}));

    const QImage shot = window->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(shot.save(folder + QStringLiteral("/check-window.png"), "PNG"));
}

void TestCheckWindow::enterAndDoubleClickShowTheQuestion() {
    preloadThree();
    const QString table = tableOf(doc());
    CheckWindow* window = openByKey();
    QVERIFY(window);
    QVERIFY(becomesActive(window));
    QListWidget* list = window->list();
    QCOMPARE(QApplication::focusWidget(), list);

    // Down to the line of question 3, then Enter.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentItem()->text(),
             QStringLiteral("Вопрос 3: рисунка «map.bmp» нет в папке рисунков"));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(doc().CurrentQuestion, 3);
    QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 3"));
    QCOMPARE(m_fx->boxTexts().value(0), slot(3).question);

    // A double-click on a line of question 2 goes back, as Previous does.
    settle();
    doubleClick(list, 0);
    QCOMPARE(doc().CurrentQuestion, 2);
    QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 2"));
    QCOMPARE(m_fx->boxTexts().value(4), QByteArray());  // answer 4 of question 2 is empty

    QCOMPARE(tableOf(doc()), table);  // nothing stored
    QCOMPARE(doc().QuestionCount, 3);
    QVERIFY(window->isVisible());
}

void TestCheckWindow::editsOnScreenGiveAFinding() {
    preloadThree(2);
    CheckWindow* window = openByMouse();
    QVERIFY(window);
    const QStringList stored = lines(window);
    QVERIFY(!stored.contains("Вопрос 2: изменения на экране не запомнены"));

    m_fx->typeInto(page().StText1, " и ещё");
    settle();
    QCOMPARE(lines(window),
             (QStringList{"Вопрос 2: не отмечен правильный ответ",
                          "Вопрос 2: изменения на экране не запомнены", "Вопрос 2: ответ 4 пуст",
                          "Вопрос 3: рисунка «map.bmp» нет в папке рисунков"}));
    // The jump to the question shown keeps the edits.
    doubleClick(window->list(), 1);
    QVERIFY(page().StText1->toPlainText().endsWith(" и ещё"));

    // Marking the correct answer stores the boxes: the finding goes, and so does the error.
    m_fx->clickAnswer(1);
    settle();
    QCOMPARE(lines(window), (QStringList{"Вопрос 2: ответ 4 пуст",
                                         "Вопрос 3: рисунка «map.bmp» нет в папке рисунков"}));

    // A changed mark on screen alone differs from the slot as well.
    doc().table.mutableSlot(2)->rightAnswer = 3;
    // A key typed and taken back: the boxes stay as stored, the window looks again.
    m_fx->typeInto(page().StText1, "x");
    QTest::keyClick(page().StText1, Qt::Key_Backspace);
    settle();
    QCOMPARE(lines(window).value(0), QStringLiteral("Вопрос 2: изменения на экране не запомнены"));
}

void TestCheckWindow::refreshesWhenTheTestChanges() {
    preloadThree(3);
    CheckWindow* window = openByMouse();
    QVERIFY(window);
    QCOMPARE(lines(window).size(), 3);
    m_fx->deleteQuestion();  // question 3 and its missing picture go
    settle();
    QCOMPARE(lines(window),
             (QStringList{"Вопрос 2: не отмечен правильный ответ", "Вопрос 2: ответ 4 пуст"}));
    m_fx->newQuestion();  // a new, empty question 3 on screen
    settle();
    QCOMPARE(lines(window),
             (QStringList{"Вопрос 2: не отмечен правильный ответ", "Вопрос 2: ответ 4 пуст",
                          "Вопрос 3: текст вопроса пуст", "Вопрос 3: не отмечен правильный ответ",
                          "Вопрос 3: меньше двух ответов с текстом"}));
    // Closed, it is not refreshed; opened again, it shows the test as it is then.
    window->close();
    m_fx->deleteQuestion();
    m_fx->deleteQuestion();
    QCOMPARE(openByMouse(), window);
    QCOMPARE(lines(window), (QStringList{}));
    QCOMPARE(window->summary()->text(), QStringLiteral("Замечаний нет."));
}

void TestCheckWindow::keyboardAndScreenReaderAlone() {
    preloadThree();
    CheckWindow* window = openByKey();
    QVERIFY(window);
    QVERIFY(becomesActive(window));
    QCOMPARE(window->list()->accessibleName(), QStringLiteral("Замечания"));
    QCOMPARE(window->summary()->buddy(), window->list());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->list());
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Замечания"));
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(0)->text(QAccessible::Name),
             QStringLiteral("ошибка. Вопрос 2: не отмечен правильный ответ"));

    // Tab reaches the close button; Escape closes; F7 opens the same window again.
    QTest::keyClick(window->list(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CheckClose"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    form().activateWindow();  // as the window manager does when a window closes
    QVERIFY(becomesActive(&form()));
    QCOMPARE(openByKey(), window);
    QVERIFY(window->isVisible());
    QTest::keyClick(window->list(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// A tool window of the editor, above it while the teacher types, and where it covers nothing of
// it when the screen has room beside it.
void TestCheckWindow::staysBesideTheEditor() {
    preloadThree();
    CheckWindow* window = openByKey();
    QVERIFY(window);
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(window->parentWidget(), &form());
    const QRect editor = form().frameGeometry();
    const QRect screen = form().screen()->availableGeometry();
    const QRect placed = window->frameGeometry();
    QVERIFY(screen.contains(placed.topLeft()));
    if (screen.width() - editor.width() > placed.width() + 1) QVERIFY(!placed.intersects(editor));
    // The editor fills this screen: the window keeps off the answers and the settings.
    const QWidget* typedInto[] = {page().StText1, page().StText2,  page().StText3, page().StText4,
                                  page().StText5, page().EdNumAns, page().EdTime,  page().EdBall4,
                                  page().EdBall3, page().EdBall2};
    for (const QWidget* control : typedInto)
        QVERIFY2(!placed.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())),
                 qPrintable(control->objectName()));
    // Closed and opened again, it is where it was.
    window->move(placed.topLeft() + QPoint(-7, 5));
    const QPoint moved = window->pos();
    window->close();
    QCOMPARE(openByKey(), window);
    QCOMPARE(window->pos(), moved);
}

void TestCheckWindow::theTeacherGoesOnInTheEditor() {
    preloadThree();
    page().EdTime->setText(QStringLiteral("0"));
    CheckWindow* window = openByKey();
    QVERIFY(window);
    QVERIFY(becomesActive(window));
    QListWidget* list = window->list();
    QCOMPARE(list->item(0)->text(), QStringLiteral("Тест: «Время» равно 0"));
    // A setting's finding: the focus into its field.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(becomesActive(&form()));
    QCOMPARE(QApplication::focusWidget(), page().EdTime);
    QVERIFY(window->isVisible());
    // A question's finding: its question shown, the focus in its text.
    window->activateWindow();
    QVERIFY(becomesActive(window));
    list->setCurrentRow(list->count() - 1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(doc().CurrentQuestion, 3);
    QVERIFY(becomesActive(&form()));
    QCOMPARE(QApplication::focusWidget(), page().StText);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestCheckWindow)
#include "test_check_window.moc"
