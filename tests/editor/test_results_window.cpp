// The window "Результаты тестирования", opened from "Сервис" and driven by real input: the
// classroom's results folder beside the tests, sorting, the filters, the shares of right
// answers per question, another folder, and the CSV it saves.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "editor_fixture.h"
#include "result_fixtures.h"
#include "results_page.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The values double as column indexes, left to right, in column(), in the cells of rows() and in
// clickHeading(), so the order here has to follow the table: Class is 0 and Note is 7. A column
// added to the window shifts each value after it.
enum Column { Class, Name, Test, Date, Score, Percent, Grade, Note };

}  // namespace

// Every slot starts with openOnClassroom(), which builds a new results folder and reads it through
// the window, so no slot depends on what another clicked or chose. File dialogs and message boxes
// are answered through m_fx->modal, and the answer has to be queued before the click that opens
// one.
class TestResultsWindow : public EditorTestCase {
    Q_OBJECT

    std::unique_ptr<ResultFolders> m_folders;
    // Wraps the window found under the editor form. It is empty until openOnClassroom() succeeds,
    // so a slot checks that result before it touches this pointer.
    std::unique_ptr<ResultsPage> m_results;

    // The classroom's folder beside the program's tests, and the window opened on it from
    // the menu as a teacher opens it.
    bool openOnClassroom() {
        // The files have to be on disk before the menu item is chosen, because opening the window
        // starts the reading by itself.
        m_folders = std::make_unique<ResultFolders>(m_fx->exeDir());
        if (!m_folders->writeClassroom()) return false;
        m_fx->chooseServiceItem(page().mnuResults);
        QWidget* window = ResultsPage::find(form());
        // The null check comes first, since waiting for exposure needs a real window. Returning
        // false lets the caller's QVERIFY end the slot instead of going on with an empty
        // m_results.
        if (!window || !QTest::qWaitForWindowExposed(window)) return false;
        m_results = std::make_unique<ResultsPage>(*window);
        // Reading can still be going on when the window is exposed. Rows, filters and status may
        // be compared only after this wait.
        return m_results->waitForReading();
    }

private slots:
    void showsTheClassroomBesideTheTests();
    void sortsByTheColumnClicked_data();
    void sortsByTheColumnClicked();
    void filtersByClassAndTest();
    void readsAnotherFolder();
    void savesTheRowsShownAsCsv();
    void neverSavesOverAResult();
};

void TestResultsWindow::showsTheClassroomBesideTheTests() {
    QVERIFY(openOnClassroom());
    QCOMPARE(m_results->window.windowTitle(), QStringLiteral("Результаты тестирования"));
    QCOMPARE(QDir::fromNativeSeparators(m_results->folder->text()), m_folders->results());
    // Before any heading is clicked the rows go by class: 5 «А», then the three of 5 «Б», then 10
    // «А».
    QCOMPARE(m_results->column(Name), (QStringList{"Кузнецов Иван", "Андреев Олег", "Иванова Мария",
                                                   "Сидорова Анна", "Петров Пётр"}));
    QCOMPARE(m_results->rows().at(3),
             (QStringList{"5 «Б»", "Сидорова Анна", "Природоведение", "25.12.2026 09:32", "3 из 10",
                          "30 %", "2", "прервано"}));
    QCOMPARE(m_results->column(Note).at(0), QStringLiteral("тест изменён после попытки"));
    // The two fives are separate counts: five attempts became rows, and five other files are
    // listed on the second tab with a reason each.
    QCOMPARE(m_results->status->text(),
             QStringLiteral("Попыток: 5, показано: 5. Не прочитано файлов: 5."));
    QCOMPARE(m_results->tabs->tabText(1), QStringLiteral("Непрочитанные файлы (5)"));
    // A link is reported, not followed. The line is the path with native separators, a colon and
    // the reason.
    QCOMPARE(m_results->unreadLines().at(3),
             QDir::toNativeSeparators(m_folders->resultPath("i-link.json")) +
                 QStringLiteral(": это символическая ссылка"));
    QVERIFY(!m_results->questions->isEnabled());  // no test chosen yet

    // Saving a pixmap does not create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
    QVERIFY(m_results->window.grab().save(
        QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/results-window.png")));
}

void TestResultsWindow::sortsByTheColumnClicked_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");   // the names, after one click
    QTest::addColumn<QStringList>("descending");  // after the second; ties keep their order
    const QStringList byPercent{"Сидорова Анна", "Петров Пётр", "Андреев Олег", "Иванова Мария",
                                "Кузнецов Иван"};
    const QStringList byDate{"Иванова Мария", "Андреев Олег", "Сидорова Анна", "Кузнецов Иван",
                             "Петров Пётр"};
    const QStringList byName{"Андреев Олег", "Иванова Мария", "Кузнецов Иван", "Петров Пётр",
                             "Сидорова Анна"};
    // Takes the list by value, so the original stays ascending for the same row. A plain reversal
    // is right only for a column without equal values.
    const auto reversed = [](QStringList names) {
        std::reverse(names.begin(), names.end());
        return names;
    };
    // Compared as text, 100 % would come before 30 %.
    QTest::newRow("percent, as numbers") << int(Percent) << byPercent << reversed(byPercent);
    // Dates are shown day first, so comparing their text would put the day of the month before the
    // year.
    QTest::newRow("date, as times") << int(Date) << byDate << reversed(byDate);
    QTest::newRow("name, by the alphabet") << int(Name) << byName << reversed(byName);
    // As text, 10 would come before 5. The three pupils of 5 «Б» tie and keep their order in both
    // directions, so the descending list is written out instead of being reversed.
    QTest::newRow("class, 5 before 10")
        << int(Class)
        << QStringList{"Кузнецов Иван", "Андреев Олег", "Иванова Мария", "Сидорова Анна",
                       "Петров Пётр"}
        << QStringList{"Петров Пётр", "Андреев Олег", "Иванова Мария", "Сидорова Анна",
                       "Кузнецов Иван"};
}

void TestResultsWindow::sortsByTheColumnClicked() {
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    QFETCH(QStringList, descending);
    QVERIFY(openOnClassroom());
    // The direction depends on the click before: the first click on a heading sorts upwards, the
    // second on the same heading downwards. Both therefore belong to one window.
    m_results->clickHeading(column);
    QCOMPARE(m_results->column(Name), ascending);
    m_results->clickHeading(column);
    QCOMPARE(m_results->column(Name), descending);
}

void TestResultsWindow::filtersByClassAndTest() {
    QVERIFY(openOnClassroom());
    QCOMPARE(m_results->classes->count(), 4);  // all, 5 «А», 5 «Б», 10 «А»
    QVERIFY(m_results->choose(m_results->classes, QStringLiteral("5 «Б»")));
    QCOMPARE(m_results->column(Name),
             (QStringList{"Андреев Олег", "Иванова Мария", "Сидорова Анна"}));
    QCOMPARE(m_results->status->text(),
             QStringLiteral("Попыток: 5, показано: 3. Не прочитано файлов: 5."));
    // An entry joins the test's title and its file name, and choose() needs the whole text.
    QVERIFY(
        m_results->choose(m_results->tests, QStringLiteral("Природоведение (Природоведение.dat)")));
    QCOMPARE(m_results->column(Name).size(), 3);
    QVERIFY(m_results->questions->isEnabled());
    // 9, 7 and 3 right of questions 1..10: which questions the class found hard.
    QList<QStringList> expected;
    for (int n = 1; n <= 10; ++n) {
        // The pupil with k right answers has questions 1 to k right. Question 5 is within 9 and 7
        // but not 3, so 2 of 3; question 10 is beyond all of them, so 0. The percentage is cut,
        // not rounded: 200 / 3 gives 66.
        const int right = (n <= 3 ? 3 : n <= 7 ? 2 : n <= 9 ? 1 : 0);
        expected << QStringList{QString::number(n), QStringLiteral("Вопрос %1?").arg(n),
                                QStringLiteral("%1 из 3").arg(right),
                                QStringLiteral("%1 %").arg(right * 100 / 3)};
    }
    QCOMPARE(m_results->shares(), expected);
    QVERIFY(m_results->window.grab().save(
        QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/results-window-one-test.png")));
    // The hardest first: a click on "Доля".
    m_results->clickShareHeading(3);
    // One click sorts upwards, so the 0 % of question 10 leads and one of the two 33 % questions
    // follows. value() yields an empty item past the end, so a short table fails the comparison
    // instead of stopping the program.
    QCOMPARE(m_results->shares().value(0).value(0), QStringLiteral("10"));
    QCOMPARE(m_results->shares().value(1).value(3), QStringLiteral("33 %"));
    // Back to every class: only 5 «Б» took this test.
    QVERIFY(m_results->choose(m_results->classes, QStringLiteral("Все классы")));
    QCOMPARE(m_results->column(Name).size(), 3);
    QVERIFY(m_results->choose(m_results->tests, QStringLiteral("Математика (Математика.txt)")));
    QCOMPARE(m_results->column(Name), QStringList{"Петров Пётр"});
    // Still the hardest first, as the teacher sorted them.
    QCOMPARE(m_results->shares().value(0), (QStringList{"3", "Вопрос 3?", "0 из 1", "0 %"}));
    // With a single attempt a share can only be 0 % or 100 %, so the one wrong answer leads and
    // the last of the three is at 100 %.
    QCOMPARE(m_results->shares().value(2).value(3), QStringLiteral("100 %"));
}

void TestResultsWindow::readsAnotherFolder() {
    QVERIFY(openOnClassroom());
    ResultFolders other;
    const QString test = QStringLiteral("Алгебра.txt");
    QVERIFY(other.writeAttempt("a.json", MakeAttempt("7 «В»", "Белов Юрий", test, {}, 2, 2)));
    m_fx->modal.chooseFile(other.results());
    m_results->click(m_results->chooseFolder);
    QCOMPARE(m_fx->modal.fileRequests.last().kind, FileDialogKind::Folder);
    // The dialog starts in the folder now shown, not in the one about to be chosen.
    QCOMPARE(m_fx->modal.fileRequests.last().directory, m_folders->results());
    QVERIFY(m_results->waitForReading());
    QCOMPARE(m_results->column(Name), QStringList{"Белов Юрий"});
    // Its test is not among the program's tests.
    QCOMPARE(m_results->column(Note), QStringList{"тест не найден"});
    // The entry for all classes and 7 «В»: the classes of the folder before are gone from the
    // filter.
    QCOMPARE(m_results->classes->count(), 2);
    // With nothing unread the tab drops the number altogether instead of showing a zero.
    QCOMPARE(m_results->tabs->tabText(1), QStringLiteral("Непрочитанные файлы"));
}

void TestResultsWindow::savesTheRowsShownAsCsv() {
    QVERIFY(openOnClassroom());
    // Filtering and sorting first makes the file prove that it holds the visible rows in their
    // visible order.
    QVERIFY(m_results->choose(m_results->classes, QStringLiteral("5 «Б»")));
    m_results->clickHeading(Percent);
    const QString csv = m_fx->exeDir() + QStringLiteral("5Б.csv");
    m_fx->modal.chooseFile(csv);
    m_results->click(m_results->saveCsv);
    const FileDialogRequest request = m_fx->modal.fileRequests.last();
    QCOMPARE(request.kind, FileDialogKind::Save);
    QCOMPARE(request.fileName, QStringLiteral("Результаты.csv"));
    QCOMPARE(QDir::cleanPath(request.directory), QDir::cleanPath(m_fx->exeDir()));
    const QByteArray bytes = readFileBytes(csv);
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
    // Cyrillic text. Its three bytes are skipped before decoding below.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);  // the heading, three rows and the end of the last line
    // Ten fields for eight columns: the test gives its title and file name, "3 из 10" becomes 3
    // and 10, and the percentage loses its sign so that it reads as a number.
    QCOMPARE(lines.at(1), QStringLiteral("5 «Б»;Сидорова Анна;Природоведение;"
                                         "Природоведение.dat;25.12.2026 09:32;3;10;30;2;прервано"));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("5 «Б»;Иванова Мария;")));
    // Only the end is compared, because the message follows other text in the status line.
    QVERIFY2(m_results->status->text().endsWith(
                 QStringLiteral("Таблица сохранена: %1.").arg(QDir::toNativeSeparators(csv))),
             qPrintable(m_results->status->text()));
}

void TestResultsWindow::neverSavesOverAResult() {
    QVERIFY(openOnClassroom());
    const QString result = m_folders->resultPath("a-finished.json");
    // Taken before the click, so that the last check can show the file was neither emptied nor
    // rewritten.
    const QByteArray before = readFileBytes(result);
    m_fx->modal.chooseFile(result);
    // The refusal is a message box, so its answer is queued beforehand as well.
    m_fx->modal.answerMessage();
    m_results->click(m_results->saveCsv);
    QCOMPARE(m_fx->modal.messages.size(), 1);
    QCOMPARE(m_fx->modal.messages.at(0).kind, MessageKind::Error);
    QVERIFY(m_fx->modal.messages.at(0).text.contains(QStringLiteral("результат ученика")));
    QCOMPARE(readFileBytes(result), before);
}

QTEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
