/*
 * Drives a pupil's attempt through three pages in one stack: start, questions and result. begin()
 * draws the questions and sends a trial record to the store; stored() gets the outcome and, if it
 * was written, hands run and store to go(), which shows the questions. Each answer or skip changes
 * m_run and stores a fresh snapshot, until the last answer, the pupil's request or the clock leads
 * to end(). An attempt left by a crash joins the same path at go(). m_beginning holds a run before
 * its trial is written, m_run holds it afterwards, also while its result is shown.
 */
#include "runner/runner_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QSysInfo>
#include <QVBoxLayout>

#include "core/ansi.h"
#include "platform/messages.h"
#include "runner/question_draw.h"
#include "runner/question_page.h"
#include "runner/resume_store.h"
#include "runner/start_page.h"

namespace vopralis {

namespace {

// The time left is read this often; the label changes once a second.
constexpr int kTickMs = 200;
// How long closing the window or the next pupil waits for the last record's write.
constexpr int kLastWriteMs = 10000;

const QString kCaption = QStringLiteral("Тестирование");

QString LoginName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString KeptNotice(const QString& error) {
    return error + QStringLiteral(
                       " Ответы не потеряны: программа запишет их, как только папка "
                       "станет доступна.");
}

}  // namespace

QString ResultCountText(const AttemptRecord& record) {
    return QStringLiteral("Правильных ответов: %1 из %2 (%3 %)")
        .arg(record.rightCount())
        .arg(record.askedCount())
        .arg(record.percent());
}

QString ResultGradeText(const AttemptRecord& record) {
    return QStringLiteral("Оценка: %1").arg(record.grade());
}

// Members are initialised in the order of their declaration, so m_options is filled first and the
// later ones read it, not the moved-from parameter. m_clock is a reference: it points to the
// caller's clock, which must outlive the window, or to m_systemClock, declared just before it.
RunnerWindow::RunnerWindow(RunnerOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_clock(m_options.clock ? *m_options.clock : m_systemClock),
      m_systemRandom(QRandomGenerator::securelySeeded()),
      m_resultsFolder(m_options.resultsFolder.isEmpty()
                          ? m_options.dataFolder + QStringLiteral("Results")
                          : m_options.resultsFolder),
      m_resumePath(m_options.resumePath.isEmpty() ? ResumeStore::DefaultPath()
                                                  : m_options.resumePath),
      m_pages(new QStackedWidget),
      m_start(new StartPage),
      m_question(new QuestionPage),
      m_resultPage(new QWidget),
      m_resultCount(new QLabel),
      m_resultGrade(new QLabel),
      m_resultNotice(new QLabel) {
    setObjectName(QStringLiteral("RunnerWindow"));
    setWindowTitle(kCaption);
    if (m_options.machine.isEmpty()) m_options.machine = QSysInfo::machineHostName();
    if (m_options.user.isEmpty()) m_options.user = LoginName();

    m_resultPage->setObjectName(QStringLiteral("ResultPage"));
    m_resultCount->setObjectName(QStringLiteral("ResultCount"));
    m_resultGrade->setObjectName(QStringLiteral("ResultGrade"));
    m_resultNotice->setObjectName(QStringLiteral("ResultNotice"));
    for (QLabel* label : {m_resultCount, m_resultGrade, m_resultNotice})
        label->setTextFormat(Qt::PlainText);
    // The count and the grade are one line each; centred and wrapped, the count was cut.
    m_resultNotice->setWordWrap(true);
    QFont large = m_resultGrade->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    m_resultCount->setFont(large);
    m_resultGrade->setFont(large);
    auto* next = new QPushButton(QStringLiteral("Следующий ученик"));
    next->setObjectName(QStringLiteral("NextPupilButton"));
    auto* resultLayout = new QVBoxLayout(m_resultPage);
    resultLayout->addStretch(1);
    resultLayout->addWidget(m_resultCount, 0, Qt::AlignCenter);
    resultLayout->addWidget(m_resultGrade, 0, Qt::AlignCenter);
    resultLayout->addWidget(m_resultNotice);
    resultLayout->addStretch(1);
    resultLayout->addWidget(next, 0, Qt::AlignRight);

    // The stack takes ownership of the pages, which were made without a parent. The first page
    // added becomes the current one, so the window opens on the start page.
    m_pages->addWidget(m_start);
    m_pages->addWidget(m_question);
    m_pages->addWidget(m_resultPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(720, 560);

    m_start->listTests(m_options.dataFolder + QStringLiteral("Answer"), m_options.testFile);
    connect(m_start, &StartPage::startRequested, this, &RunnerWindow::begin);
    connect(m_question, &QuestionPage::answered, this, &RunnerWindow::answer);
    connect(m_question, &QuestionPage::skipped, this, &RunnerWindow::skip);
    connect(m_question, &QuestionPage::finishRequested, this, &RunnerWindow::askFinish);
    connect(next, &QPushButton::clicked, this, &RunnerWindow::nextPupil);
    // Only set up here: go() starts the timer once there is a run to ask for its time.
    m_ticks.setInterval(kTickMs);
    connect(&m_ticks, &QTimer::timeout, this, &RunnerWindow::tick);
}

RunnerWindow::~RunnerWindow() = default;

void RunnerWindow::present() {
    if (!m_options.fullScreen) {
        show();
        return;
    }
    // Set before the window is shown, because changing the flags of a visible window hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    showFullScreen();
}

// m_run stays set while the result is on screen, so a run being there is not enough: it must also
// not have ended.
bool RunnerWindow::testRunning() const { return m_run && !m_run->ended(); }

// Without a store nothing waits to be written, which counts as success.
bool RunnerWindow::waitForStoredAttempt(int ms) { return !m_store || m_store->waitForWrites(ms); }

std::function<QString()> RunnerWindow::resultNames() const {
    return m_options.resultNames ? m_options.resultNames : NewResultFileName;
}

// Both new and left attempts get their store here, so both report to stored(), which tells a trial
// from later writes by m_beginning.
std::unique_ptr<AttemptStore> RunnerWindow::makeStore(std::unique_ptr<ResultFile> file,
                                                      const QString& testFile) {
    auto store = std::make_unique<AttemptStore>(
        std::move(file), std::make_unique<ResumeStore>(m_resumePath), testFile, m_options.retryMs);
    connect(store.get(), &AttemptStore::stored, this, &RunnerWindow::stored);
    return store;
}

// A left attempt either goes on in go() or has its record written as it stands. Only a Running one
// is asked about; one that was finished but not written goes straight to the writing below.
void RunnerWindow::takeUpLeftAttempt() {
    std::optional<ResumeEntry> entry = ResumeStore(m_resumePath).load();
    if (!entry) return;
    auto file = std::make_unique<ResultFile>(entry->resultsFolder, resultNames());
    // With no name kept, the file is left to the name source given to it above.
    if (!entry->resultFile.isEmpty()) file->adopt(entry->resultFile);
    std::unique_ptr<AttemptStore> store = makeStore(std::move(file), entry->testFile);
    const QString started = entry->record.started.toString(QStringLiteral("HH:mm"));
    if (entry->record.state == AttemptState::Running &&
        ConfirmYesNo(this, QStringLiteral("Продолжить тест, начатый в %1?").arg(started))) {
        TestFileError error;
        std::optional<TestToRun> test = ReadTestToRun(entry->testFile, &error);
        // The kept answers belong to the test as it was read then. Equal SHA-256 values show that
        // the file's content is still the same, wherever its date or title stands.
        if (test && test->sha256 == entry->record.testSha256) {
            // The record is moved out only on this path, which returns, so the message and the
            // store call below still have it whole.
            go(std::make_unique<AttemptRun>(std::move(*test), std::move(entry->record), m_clock),
               std::move(store));
            return;
        }
        ShowMessage(this,
                    QStringLiteral("Тест «%1» изменён или недоступен: продолжить его нельзя. "
                                   "Ответы, данные до перерыва, сохранены.")
                        .arg(entry->record.testTitle),
                    QStringLiteral("Ошибка!"));
    }
    // Declined, or finished but not yet written: the record goes to its file as it is.
    store->store(entry->record, KeptFor::Done);
    // This store is local to the function, so its write is waited for here, for up to 10 seconds,
    // while its error text can still be read.
    if (!store->waitForWrites(kLastWriteMs))
        ShowMessage(this, KeptNotice(store->errorString()), QStringLiteral("Ошибка!"));
}

void RunnerWindow::begin() {
    const std::optional<TestToRun>& test = m_start->chosenTest();
    // m_beginning bars a second start while the first record is still on its way, when
    // testRunning() is still false.
    if (!test || testRunning() || m_beginning) return;
    QRandomGenerator& random = m_options.random ? *m_options.random : m_systemRandom;
    const QList<int> numbers =
        DrawQuestions(test->content.questionCount, test->content.settings.AskCount, random);
    const Pupil pupil{m_start->pupilName(), m_start->pupilClass(), m_options.machine,
                      m_options.user};
    // Held apart from m_run until the trial record is written, so the window does not count as
    // running a test that may yet be given up.
    m_beginning = std::make_unique<AttemptRun>(
        *test, NewAttempt(*test, pupil, numbers, m_clock.now()), m_clock);
    m_store =
        makeStore(std::make_unique<ResultFile>(m_resultsFolder, resultNames()), test->fileName);
    // A test whose result would be lost is not begun: its first record is tried first.
    m_start->setEnabled(false);
    // Returns without the outcome: stored() receives it, enables the page again and goes on from
    // there.
    m_store->store(m_beginning->snapshot(), KeptFor::Trial);
}

// The first report after begin() decides whether the test starts. Later ones only set or clear the
// notice about an unwritten record.
void RunnerWindow::stored(bool written) {
    if (m_beginning) {
        m_start->setEnabled(true);
        // Taken out before the message box or go(), so that a further report finds m_beginning
        // empty and is not mistaken for the trial's.
        std::unique_ptr<AttemptRun> run = std::move(m_beginning);
        if (!written) {
            // Copied first, since the store that holds the text is released on the next line.
            const QString error = m_store->errorString();
            m_store.reset();
            ShowMessage(this,
                        error + QStringLiteral(" Тест не начат: попросите учителя проверить "
                                               "папку результатов."),
                        QStringLiteral("Ошибка!"));
            return;
        }
        go(std::move(run), std::move(m_store));
        return;
    }
    // m_store can be empty here: takeUpLeftAttempt() writes through a store of its own that
    // reports here too. A successful write gives an empty notice, which clears the earlier one,
    // and both pages get it because a write may finish after the result page has come up.
    const QString notice = written || !m_store ? QString() : KeptNotice(m_store->errorString());
    m_question->showNotice(notice);
    m_resultNotice->setText(notice);
}

// The common entry for a new attempt and one taken up again. Notices of an earlier attempt are
// cleared before anything is shown.
void RunnerWindow::go(std::unique_ptr<AttemptRun> run, std::unique_ptr<AttemptStore> store) {
    m_run = std::move(run);
    m_store = std::move(store);
    m_question->showNotice({});
    m_resultNotice->clear();
    // A run may already be over when it arrives. It then goes straight to its result with the
    // state its record has, and no question is shown.
    if (m_run->ended()) {
        end(m_run->snapshot().state);
        return;
    }
    // The parameter hides the method of the same name, hence this->. Storing now puts the attempt
    // in the resume file before its first answer.
    this->store();
    m_pages->setCurrentWidget(m_question);
    m_ticks.start();
    showCurrent();
}

void RunnerWindow::showCurrent() {
    const Question& q = m_run->currentQuestion();
    const QString picture =
        IsShowablePictureName(q.picture) ? PicturePath(m_options.dataFolder, q.picture) : QString();
    // With 3 of 10 questions answered the page gets 4 and 10. The last argument is true while more
    // than one is unanswered: with a single one left there is no other to skip to.
    m_question->showQuestion(q, m_run->answeredCount() + 1, m_run->askedCount(), picture,
                             m_run->unansweredCount() > 1);
    // Set at once, so that the question does not wait up to 200 ms for the next tick to show its
    // time.
    m_question->showTimeLeft(m_run->secondsLeft());
}

void RunnerWindow::answer(int chosen) {
    if (!testRunning()) return;
    m_run->answer(chosen);
    // The last answer ends the run. end() stores the record itself, so it is not stored here as
    // well.
    if (m_run->ended()) {
        end(AttemptState::Finished);
        return;
    }
    store();
    showCurrent();
}

void RunnerWindow::skip() {
    if (!testRunning()) return;
    m_run->skip();
    // Stored although no answer was given, so that the kept record follows the run after a skip
    // too.
    store();
    showCurrent();
}

void RunnerWindow::askFinish() {
    if (!testRunning()) return;
    const int left = m_run->unansweredCount();
    // The pupil is asked only if something is left unanswered, and No is the default, so a stray
    // Enter does not end the test.
    if (left > 0 && !ConfirmYesNo(this,
                                  QStringLiteral("Вопросов без ответа: %1. Они будут засчитаны "
                                                 "как неверные. Закончить тест?")
                                      .arg(left),
                                  DefaultAnswer::No))
        return;
    end(AttemptState::Finished);
}

void RunnerWindow::tick() {
    if (!testRunning()) return;
    // Checked before the label is refreshed, so when time runs out the result page comes up in
    // place of a last reading.
    if (m_run->timeIsUp()) {
        end(AttemptState::TimeUp);
        return;
    }
    m_question->showTimeLeft(m_run->secondsLeft());
}

// The order matters: finish() comes before store(), which picks KeptFor::Done only for an ended
// run, and before showResult(), which reads the finished snapshot.
void RunnerWindow::end(AttemptState state) {
    m_ticks.stop();
    m_question->dropPicture();
    m_run->finish(state);
    store();
    showResult();
}

void RunnerWindow::store() {
    // Kept on this machine too while the attempt runs: a crash is taken up from there, and
    // a result that the folder did not take is written at the next start.
    m_store->store(m_run->snapshot(), m_run->ended() ? KeptFor::Done : KeptFor::Resume);
}

void RunnerWindow::showResult() {
    // One snapshot feeds both lines, so the count and the grade come from the same record.
    const AttemptRecord record = m_run->snapshot();
    m_resultCount->setText(ResultCountText(record));
    m_resultGrade->setText(ResultGradeText(record));
    m_pages->setCurrentWidget(m_resultPage);
}

void RunnerWindow::nextPupil() {
    // The next pupil's attempt would take the place where this one is kept.
    if (!waitForStoredAttempt(kLastWriteMs)) {
        // A failed wait implies that m_store is set, since waitForStoredAttempt() gives true
        // without one.
        ShowMessage(this, KeptNotice(m_store->errorString()), QStringLiteral("Ошибка!"));
        return;
    }
    m_run.reset();
    m_store.reset();
    // Only the name and class are emptied. The chosen test stays, so the next pupil can start it
    // after filling them in.
    m_start->clearPupil();
    m_pages->setCurrentWidget(m_start);
}

// With no test running the window closes after waiting for the last write. During a test, full
// screen refuses to close, while a normal window asks first and keeps the attempt open on No.
void RunnerWindow::closeEvent(QCloseEvent* event) {
    if (!testRunning()) {
        // A result still unwritten is kept on this machine: the next start writes it.
        waitForStoredAttempt(kLastWriteMs);
        event->accept();
        return;
    }
    if (m_options.fullScreen) {
        ShowMessage(this,
                    QStringLiteral("Во время теста окно не закрывается. Чтобы выйти, нажмите "
                                   "«Закончить тест»."),
                    kCaption);
        event->ignore();
        return;
    }
    if (!ConfirmYesNo(this,
                      QStringLiteral("Тест не закончен. Выйти? Данные ответы сохранены, попытка "
                                     "будет отмечена как прерванная."),
                      DefaultAnswer::No)) {
        event->ignore();
        return;
    }
    // finish() is not called on this path: the record is stored as it stands. With the timer
    // stopped, tick() cannot end the run during the wait.
    m_ticks.stop();
    // Left on purpose: not offered again at the next start, unless its file is still unwritten.
    m_store->store(m_run->snapshot(), KeptFor::Done);
    waitForStoredAttempt(kLastWriteMs);
    event->accept();
}

}  // namespace vopralis
