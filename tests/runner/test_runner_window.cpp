// The window "Тестирование" on the offscreen platform, driven by real input events: a whole
// attempt, the time running out, closing during a test, taking an attempt up after a crash,
// and what the start page says of tests it cannot take.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "fake_clock.h"
#include "results/attempt_record.h"
#include "runner/answer_button.h"
#include "runner/runner_window.h"
#include "runner_fixture.h"
#include "scripted_modal.h"

using namespace vopralis;
using vopralis::testing::RunnerPage;

namespace {

// The page as a pupil sees it, for a person to look at (build/tests/runner/screenshots/).
void saveShot(QWidget& window, const char* name) {
    // save() needs the folder to be there. Its result is not looked at, so a picture that cannot
    // be written fails no test.
    QDir().mkpath(QStringLiteral(VOPRALIS_SCREENSHOT_DIR));
    window.grab().save(QStringLiteral(VOPRALIS_SCREENSHOT_DIR "/") + QLatin1String(name));
}

}  // namespace

// Each test starts from what init() makes anew: a temporary data folder, a clock, a seeded random
// generator and a script of answers to messages. openWindow() hands the first three to a window,
// RunnerPage drives it, and onlyResult() reads back what it stored.
class TestRunnerWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeAttemptByInput();
    void timeUpEndsTheTest();
    void closingDuringATestAsks();
    void takesUpAnAttemptAfterACrash();
    void fullScreenStaysUntilTheTestEnds();
    void warnsOfGradesThatMakeNoSense();
    void damagedTestIsNamedAsTheEditorNamesIt();
    void refusesToBeginWhenResultsCannotBeWritten();
    void keepsAnswersWhileTheFolderIsAway();
    void longAnswerIsReadWhole();

private:
    // With no results folder given, the results come to "Results" in the data folder, where
    // onlyResult() looks.
    std::unique_ptr<RunnerWindow> openWindow(QString resultsFolder = {}, bool fullScreen = false);
    AttemptRecord onlyResult() const;

    QPointer<RunnerWindow> m_window;  // the last one opened, while it is there
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    // The windows get pointers to the clock and to the random generator, so both must outlive
    // them; the tests keep their windows as locals for that.
    testing::FakeClock m_clock;
    std::unique_ptr<QRandomGenerator> m_random;
    // An answer has to be queued before the action that brings up its message, because the action
    // does not return until the message is answered.
    std::unique_ptr<ScriptedModal> m_modal;
};

void TestRunnerWindow::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_data = m_dir->path() + u'/';
    QVERIFY(QDir().mkpath(m_data + QStringLiteral("Answer")));
    QVERIFY(QDir().mkpath(m_data + QStringLiteral("Picture")));
    // The test written next names this picture, and it must be in the data folder to be shown.
    QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_PROGRAM_DIR "/Picture/angle.jpg"),
                        m_data + QStringLiteral("Picture/angle.jpg")));
    // Three of the four questions are asked, for ten minutes. Answer 2 is the right one
    // throughout, and question 3 has the picture.
    QVERIFY(testing::WriteRunnerTest(m_data + QStringLiteral("Answer/Природа.txt"), 4,
                                     testing::RunnerSettings(3, 10), 2, 3, "angle.jpg"));
    // A new clock stands at 09:30, the time the message in takesUpAnAttemptAfterACrash() names.
    m_clock = testing::FakeClock();
    // The fixed seed gives the same choice and order of questions on each run.
    // wholeAttemptByInput() relies on it for question 3 being among those asked.
    m_random = std::make_unique<QRandomGenerator>(7);
    m_modal = std::make_unique<ScriptedModal>();
}

void TestRunnerWindow::cleanup() {
    // An answer left over means that a message the test expected never came.
    QVERIFY(m_modal->allAnswersUsed());
    // This is the opposite case, a message that no test step prepared for. Tests therefore need
    // not check separately that nothing was asked.
    QCOMPARE(m_modal->unscriptedCalls(), 0);
    m_modal.reset();
    m_dir.reset();
}

std::unique_ptr<RunnerWindow> TestRunnerWindow::openWindow(QString resultsFolder, bool fullScreen) {
    RunnerOptions options;
    options.dataFolder = m_data;
    options.resultsFolder = resultsFolder;
    // The same path for all windows of one test, so a second window finds the attempt the first
    // one left.
    options.resumePath = m_data + QStringLiteral("state/attempt.json");
    options.clock = &m_clock;
    options.random = m_random.get();
    options.machine = QStringLiteral("class-07");
    options.user = QStringLiteral("pupil");
    options.fullScreen = fullScreen;
    // Short enough for a refused write to be tried again well within the time a QTRY check waits.
    options.retryMs = 100;
    auto window = std::make_unique<RunnerWindow>(options);
    window->present();
    m_window = window.get();
    // QVERIFY returns without a value and cannot be used in a function that returns one, so
    // failures here and in onlyResult() end the program.
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was not shown");
    return window;
}

// Fails unless the folder holds exactly one file, so each call also checks that no second result
// was made for the attempt. When the window is already gone there is nothing to wait for, and the
// file is read as it lies.
AttemptRecord TestRunnerWindow::onlyResult() const {
    // The window writes off its thread: what it was given is waited for.
    if (m_window && !m_window->waitForStoredAttempt()) qFatal("the attempt was not written");
    const QDir results(m_data + QStringLiteral("Results"));
    const QStringList files = results.entryList(QDir::Files);
    if (files.size() != 1) qFatal("%d result files", int(files.size()));
    QFile file(results.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly)) qFatal("the result file cannot be read");
    QString error;
    std::optional<AttemptRecord> record = AttemptFromJson(file.readAll(), &error);
    if (!record) qFatal("%s", qPrintable(error));
    return *record;
}

void TestRunnerWindow::wholeAttemptByInput() {
    auto window = openWindow();
    const RunnerPage page(*window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Тестирование"));
    QCOMPARE(page.part<QListWidget>("TestList")->currentItem()->text(), QStringLiteral("Природа"));
    // The details of a test appear some time after it is selected, so they are waited for.
    QTRY_COMPARE(page.text("TestInfo"), QStringLiteral("Вопросов: 3 из 4\nВремя: 10 мин."));
    page.type("PupilName", QStringLiteral("Иванова Мария"));
    QVERIFY(!page.part<QPushButton>("StartButton")->isEnabled());  // the class is needed too
    page.type("PupilClass", QStringLiteral("5 «Б»"));
    QTRY_VERIFY(page.part<QPushButton>("StartButton")->isEnabled());
    saveShot(*window, "runner-start.png");
    page.click("StartButton");

    QTRY_COMPARE(page.pageName(), QStringLiteral("QuestionPage"));
    QCOMPARE(page.text("QuestionNumber"), QStringLiteral("Вопрос 1 из 3"));
    QCOMPARE(page.text("TimeLeft"), QStringLiteral("Осталось времени: 10:00"));
    // The record is written as the test begins, before any answer, and already lists the three
    // questions to be asked.
    QCOMPARE(onlyResult().state, AttemptState::Running);
    QCOMPARE(onlyResult().askedCount(), 3);
    QCOMPARE(onlyResult().pupilClass, QStringLiteral("5 «Б»"));

    QList<int> shown;
    // To be called once for each question newly shown: it notes the number and fails if that
    // number was shown before. A skipped question coming back is therefore checked by its number
    // alone.
    const auto checkShown = [&] {
        const int n = page.shownQuestion();
        QVERIFY(!shown.contains(n));
        shown << n;
        // Only the answers with text, and the same for the right one as for the others.
        for (int k = 1; k <= 5; ++k) {
            auto* button = page.part<QRadioButton>(qPrintable(QStringLiteral("Answer%1").arg(k)));
            QCOMPARE(button->isVisible(), k <= 3);
            if (k <= 3) QCOMPARE(button->text(), QStringLiteral("Ответ %1.%2").arg(n).arg(k));
            QCOMPARE(button->font(), page.part<QRadioButton>("Answer1")->font());
            QCOMPARE(button->styleSheet(), QString());
        }
        QCOMPARE(page.part<QLabel>("QuestionPicture")->isVisible(), n == 3);
        // Nothing is chosen yet on a new question, so there is nothing to answer with.
        QVERIFY(!page.part<QPushButton>("AnswerButton")->isEnabled());
    };
    checkShown();
    page.answer(2);  // right
    // The index is the place in the order of this attempt, not the number of the question in the
    // test.
    QCOMPARE(onlyResult().questions[0].chosen, 2);
    QVERIFY(onlyResult().questions[0].right);
    QCOMPARE(page.text("QuestionNumber"), QStringLiteral("Вопрос 2 из 3"));
    checkShown();

    const int skipped = page.shownQuestion();
    page.click("SkipButton");
    // Skipping answers nothing, so the count stays at 2 while another question takes the place.
    QCOMPARE(page.text("QuestionNumber"), QStringLiteral("Вопрос 2 из 3"));
    checkShown();
    page.answer(1);  // wrong
    // The question answered after the skip is second in the record, and the skipped one has moved
    // behind it to index 2.
    QCOMPARE(onlyResult().questions[1].chosen, 1);
    QVERIFY(!onlyResult().questions[1].right);
    QCOMPARE(page.shownQuestion(), skipped);
    QVERIFY(!page.part<QPushButton>("SkipButton")->isEnabled());  // the last one left
    QVERIFY(shown.contains(3));  // the question with the picture was among them
    saveShot(*window, "runner-question.png");

    // 600 seconds less 61 leave 539, which is 8:59 and also the secondsLeft stored at the end.
    m_clock.advance(61'000);
    QTRY_COMPARE(page.text("TimeLeft"), QStringLiteral("Осталось времени: 08:59"));

    // The first try at finishing is refused by the pupil: the message counts the one question
    // still open, and the test goes on.
    m_modal->answerMessage(MessageAnswer::No);
    page.click("FinishButton");
    QCOMPARE(page.pageName(), QStringLiteral("QuestionPage"));
    QCOMPARE(m_modal->messages.last().text,
             QStringLiteral("Вопросов без ответа: 1. Они будут засчитаны как неверные. "
                            "Закончить тест?"));
    m_modal->answerMessage(MessageAnswer::Yes);
    page.click("FinishButton");
    QCOMPARE(page.pageName(), QStringLiteral("ResultPage"));
    // One right of three is 33.3 percent, shown as 33; the unanswered question counts among the
    // three.
    QCOMPARE(page.text("ResultCount"), QStringLiteral("Правильных ответов: 1 из 3 (33 %)"));
    QCOMPARE(page.text("ResultGrade"), QStringLiteral("Оценка: 2"));
    saveShot(*window, "runner-result.png");
    const AttemptRecord record = onlyResult();
    QCOMPARE(record.state, AttemptState::Finished);
    QCOMPARE(record.rightCount(), 1);
    QCOMPARE(record.questions[2].chosen, 0);
    QCOMPARE(record.secondsLeft, 539);
    // A finished attempt leaves nothing behind that could be offered to the next pupil.
    QVERIFY(!QFile::exists(m_data + QStringLiteral("state/attempt.json")));

    page.click("NextPupilButton");
    QCOMPARE(page.pageName(), QStringLiteral("StartPage"));
    QVERIFY(page.part<QLineEdit>("PupilName")->text().isEmpty());
}

void TestRunnerWindow::timeUpEndsTheTest() {
    // Replaces the test made by init() before a window reads it: all four questions, one minute.
    QVERIFY(testing::WriteRunnerTest(m_data + QStringLiteral("Answer/Природа.txt"), 4,
                                     testing::RunnerSettings(0, 1)));
    auto window = openWindow();
    const RunnerPage page(*window);
    QTRY_COMPARE(page.text("TestInfo"),
                 QStringLiteral("Вопросов: 4 (все вопросы теста)\nВремя: 1 мин."));
    page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
    page.answer(2);
    m_clock.advance(60'000);
    // No input ends this test, so the page is waited for. No message is scripted either: the end
    // of the time asks nothing.
    QTRY_COMPARE(page.pageName(), QStringLiteral("ResultPage"));
    QCOMPARE(page.text("ResultCount"), QStringLiteral("Правильных ответов: 1 из 4 (25 %)"));
    const AttemptRecord record = onlyResult();
    // The record tells an attempt ended by the clock from one the pupil finished.
    QCOMPARE(record.state, AttemptState::TimeUp);
    QCOMPARE(record.secondsLeft, 0);
}

void TestRunnerWindow::closingDuringATestAsks() {
    auto window = openWindow();
    const RunnerPage page(*window);
    page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
    page.answer(2);
    m_modal->answerMessage(MessageAnswer::No);
    // close() returns false when the window refuses it, here because the pupil answered No.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    m_modal->answerMessage(MessageAnswer::Yes);
    QVERIFY(window->close());
    const AttemptRecord record = onlyResult();
    QCOMPARE(record.state, AttemptState::Running);  // shown as "прервано"
    QCOMPARE(record.questions[0].chosen, 2);
    // Left on purpose: not offered again.
    QVERIFY(!QFile::exists(m_data + QStringLiteral("state/attempt.json")));
}

void TestRunnerWindow::takesUpAnAttemptAfterACrash() {
    {
        // The inner block destroys the window at its end without close(), so neither the question
        // nor the tidying of a normal close takes place.
        auto window = openWindow();
        const RunnerPage page(*window);
        page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
        page.answer(2);
        // The time passes before the second answer, and the record written with that answer holds
        // the 475 seconds left.
        m_clock.advance(125'000);
        page.answer(1);
        // The window goes without closing, as in a crash.
    }
    const AttemptRecord left = onlyResult();
    QCOMPARE(left.secondsLeft, 600 - 125);
    // Two of three questions are answered, so the third is the one to be shown on taking up.
    const int last = left.questions[2].number;

    m_modal->answerMessage(MessageAnswer::Yes);
    auto window = openWindow();
    window->takeUpLeftAttempt();
    QCOMPARE(m_modal->messages.last().text, QStringLiteral("Продолжить тест, начатый в 09:30?"));
    const RunnerPage page(*window);
    QCOMPARE(page.pageName(), QStringLiteral("QuestionPage"));
    QCOMPARE(page.text("QuestionNumber"), QStringLiteral("Вопрос 3 из 3"));
    // 475 seconds are 7:55: the time goes on from where it was stored, not from the full ten
    // minutes.
    QCOMPARE(page.text("TimeLeft"), QStringLiteral("Осталось времени: 07:55"));
    QCOMPARE(page.shownQuestion(), last);
    page.answer(2);
    QCOMPARE(page.pageName(), QStringLiteral("ResultPage"));
    // Answers 2, 1 and 2 make two right of three, 66.7 percent; the fraction is cut off, not
    // rounded.
    QCOMPARE(page.text("ResultCount"), QStringLiteral("Правильных ответов: 2 из 3 (66 %)"));
    const AttemptRecord record = onlyResult();  // the same file, taken up
    QCOMPARE(record.state, AttemptState::Finished);
    QCOMPARE(record.started, left.started);
    QCOMPARE(record.rightCount(), 2);
}

void TestRunnerWindow::fullScreenStaysUntilTheTestEnds() {
    auto window = openWindow({}, true);
    const RunnerPage page(*window);
    QVERIFY(window->isFullScreen());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
    m_modal->answerMessage();
    // In full screen the close is refused outright: the message offers no choice, so it is
    // answered without a Yes or No.
    QVERIFY(!window->close());
    QCOMPARE(m_modal->messages.last().text,
             QStringLiteral("Во время теста окно не закрывается. Чтобы выйти, нажмите "
                            "«Закончить тест»."));
    QVERIFY(window->isFullScreen());
    // The third answer is the last and brings the result page by itself, without the finish
    // button.
    for (int k = 0; k < 3; ++k) page.answer(1);
    QCOMPARE(page.pageName(), QStringLiteral("ResultPage"));
    QVERIFY(window->close());
}

void TestRunnerWindow::warnsOfGradesThatMakeNoSense() {
    // The last three numbers are the percentages for grades 5, 4 and 3. 120 is above 100, and 80
    // for a 3 is not below 70 for a 4, which gives the two warnings; 120 against 70 is in order
    // and gives none.
    QVERIFY(testing::WriteRunnerTest(m_data + QStringLiteral("Answer/Природа.txt"), 4,
                                     testing::RunnerSettings(2, 5, 120, 70, 80)));
    auto window = openWindow();
    const RunnerPage page(*window);
    QTRY_COMPARE(page.text("SettingsWarnings"),
                 QStringLiteral("Предупреждение: процент оценки «5» больше 100 (120)\n"
                                "Предупреждение: процент оценки «3» (80) не меньше процента оценки "
                                "«4» (70)"));
}

void TestRunnerWindow::damagedTestIsNamedAsTheEditorNamesIt() {
    QFile damaged(m_data + QStringLiteral("Answer/Битый.txt"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a header\r\n");
    damaged.close();
    auto window = openWindow();
    const RunnerPage page(*window);
    auto* list = page.part<QListWidget>("TestList");
    // The damaged file stays in the list, and sorts before "Природа".
    QCOMPARE(list->item(0)->text(), QStringLiteral("Битый"));
    list->setCurrentRow(0);
    QTRY_COMPARE(page.text("TestInfo"), QStringLiteral("Файл поврежден!"));
    page.type("PupilName", QStringLiteral("Петров Пётр"));
    page.type("PupilClass", QStringLiteral("5 А"));
    // Name and class are filled in, so the damaged test alone is what keeps the button off.
    QVERIFY(!page.part<QPushButton>("StartButton")->isEnabled());
}

void TestRunnerWindow::refusesToBeginWhenResultsCannotBeWritten() {
    // A plain file stands where a folder would be needed, so "share/Results" cannot be made.
    // Unlike missing permissions, this stops root as well.
    QFile blocker(m_data + QStringLiteral("share"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto window = openWindow(m_data + QStringLiteral("share/Results"));
    const RunnerPage page(*window);
    m_modal->answerMessage();
    page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
    QCOMPARE(page.pageName(), QStringLiteral("StartPage"));
    const QString text = m_modal->messages.last().text;
    // Only the beginning and the end are compared, since the path between them changes with each
    // run.
    QVERIFY2(text.startsWith(QStringLiteral("Результат не записан в папку «")) &&
                 text.endsWith(QStringLiteral("Тест не начат: попросите учителя проверить папку "
                                              "результатов.")),
             qPrintable(text));
}

void TestRunnerWindow::keepsAnswersWhileTheFolderIsAway() {
    auto window = openWindow();
    const RunnerPage page(*window);
    // The attempt begins with the folder in place; a folder missing at this point would have kept
    // the test from starting.
    page.start(QStringLiteral("Петров Пётр"), QStringLiteral("5 А"));
    QCOMPARE(page.pageName(), QStringLiteral("QuestionPage"));
    const QString results = m_data + QStringLiteral("Results");
    const QString away = m_data + QStringLiteral("away");
    QVERIFY(QDir().rename(results, away));
    QFile blocker(results);  // no folder can be made in its place
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    page.answer(2);
    // Writing goes on off the window's thread, so the notice comes some time after the answer.
    QTRY_VERIFY(page.part<QLabel>("WriteNotice")->isVisible());
    QVERIFY2(
        page.text("WriteNotice")
            .endsWith(QStringLiteral(
                "Ответы не потеряны: программа запишет их, как только папка станет доступна.")),
        qPrintable(page.text("WriteNotice")));
    // The pupil is not held up: the next question is answered and the count goes on while nothing
    // can be written.
    page.answer(1);
    QCOMPARE(page.text("QuestionNumber"), QStringLiteral("Вопрос 3 из 3"));

    QVERIFY(!window->waitForStoredAttempt(5000));  // both answers refused by the folder
    // The blocking file has to go first, or the folder could not take its old name back.
    QVERIFY(QFile::remove(results));
    QVERIFY(QDir().rename(away, results));
    // No input is given here: the window tries again by itself and takes the notice away once a
    // write succeeds.
    QTRY_VERIFY(!page.part<QLabel>("WriteNotice")->isVisible());
    // Both answers are in the one file the attempt began with, though neither could be written
    // when it was given.
    const AttemptRecord record = onlyResult();
    QCOMPARE(record.questions[0].chosen, 2);
    QCOMPARE(record.questions[1].chosen, 1);
}

// An answer longer than the page is wide wraps over lines of its own, all of them the button.
void TestRunnerWindow::longAnswerIsReadWhole() {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* longAnswer = new AnswerButton;
    // Eight times 43 characters, far more than fits across 400 pixels.
    longAnswer->setText(QStringLiteral("Ответ, который не умещается в одну строку. ").repeated(8));
    auto* shortAnswer = new AnswerButton;
    shortAnswer->setText(QStringLiteral("Да"));
    layout->addWidget(longAnswer);
    layout->addWidget(shortAnswer);
    // The stretch takes the spare height of the page, so that both buttons keep the height they
    // ask for.
    layout->addStretch(1);
    page.resize(400, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const int line = longAnswer->fontMetrics().height();
    QVERIFY2(longAnswer->height() >= 4 * line, qPrintable(QString::number(longAnswer->height())));
    // The height given is the one the text needs at this very width, so no line is cut off.
    QCOMPARE(longAnswer->height(), longAnswer->heightForWidth(longAnswer->width()));
    QVERIFY(longAnswer->width() <= 400);
    // Shows that the height follows the text, and that a short answer is not made as tall as a
    // long one.
    QVERIFY(shortAnswer->height() < 2 * line);
    // A click on its last line chooses it, as a click on a short answer's text does.
    QTest::mouseClick(longAnswer, Qt::LeftButton, {},
                      QPoint(longAnswer->width() / 3, longAnswer->height() - line / 2));
    QVERIFY(longAnswer->isChecked());
    saveShot(page, "runner-long-answer.png");
}

QTEST_MAIN(TestRunnerWindow)
#include "test_runner_window.moc"
