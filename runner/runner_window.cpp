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
#include "runner/start_page.h"

namespace vopralis {

namespace {

// The time left is read this often; the label changes once a second.
constexpr int kTickMs = 200;
// A result that could not be written is tried again this often.
constexpr int kRetryMs = 5000;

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

RunnerWindow::RunnerWindow(RunnerOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_clock(m_options.clock ? *m_options.clock : m_systemClock),
      m_systemRandom(QRandomGenerator::securelySeeded()),
      m_resultsFolder(m_options.resultsFolder.isEmpty()
                          ? m_options.dataFolder + QStringLiteral("Results")
                          : m_options.resultsFolder),
      m_resume(m_options.resumePath.isEmpty() ? ResumeStore::DefaultPath() : m_options.resumePath),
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
    for (QLabel* label : {m_resultCount, m_resultGrade, m_resultNotice}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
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
    m_ticks.setInterval(kTickMs);
    connect(&m_ticks, &QTimer::timeout, this, &RunnerWindow::tick);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &RunnerWindow::retryWrite);
}

RunnerWindow::~RunnerWindow() = default;

void RunnerWindow::present() {
    if (!m_options.fullScreen) {
        show();
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint);
    showFullScreen();
}

bool RunnerWindow::testRunning() const { return m_run && !m_run->ended(); }

void RunnerWindow::takeUpLeftAttempt() {
    std::optional<ResumeEntry> entry = m_resume.load();
    if (!entry) return;
    auto file = std::make_unique<ResultFile>(
        entry->resultsFolder, m_options.resultNames ? m_options.resultNames : NewResultFileName);
    if (!entry->resultFile.isEmpty()) file->adopt(entry->resultFile);
    const QString started = entry->record.started.toString(QStringLiteral("HH:mm"));
    if (entry->record.state == AttemptState::Running &&
        ConfirmYesNo(this, QStringLiteral("Продолжить тест, начатый в %1?").arg(started))) {
        TestFileError error;
        std::optional<TestToRun> test = ReadTestToRun(entry->testFile, &error);
        if (test && test->sha256 == entry->record.testSha256) {
            go(std::make_unique<AttemptRun>(std::move(*test), std::move(entry->record), m_clock),
               std::move(file));
            return;
        }
        ShowMessage(this,
                    QStringLiteral("Тест «%1» изменён или недоступен: продолжить его нельзя. "
                                   "Ответы, данные до перерыва, сохранены.")
                        .arg(entry->record.testTitle),
                    QStringLiteral("Ошибка!"));
    }
    // Declined, or finished but not yet written: the record goes to its file as it is.
    if (file->write(AttemptToJson(entry->record)))
        m_resume.clear();
    else
        ShowMessage(this, KeptNotice(file->errorString()), QStringLiteral("Ошибка!"));
}

void RunnerWindow::begin() {
    const std::optional<TestToRun>& test = m_start->chosenTest();
    if (!test || testRunning()) return;
    QRandomGenerator& random = m_options.random ? *m_options.random : m_systemRandom;
    const QList<int> numbers =
        DrawQuestions(test->content.questionCount, test->content.settings.AskCount, random);
    const Pupil pupil{m_start->pupilName(), m_start->pupilClass(), m_options.machine,
                      m_options.user};
    auto run = std::make_unique<AttemptRun>(*test, NewAttempt(*test, pupil, numbers, m_clock.now()),
                                            m_clock);
    auto file = std::make_unique<ResultFile>(
        m_resultsFolder, m_options.resultNames ? m_options.resultNames : NewResultFileName);
    // A test whose result would be lost is not begun: the folder is tried first.
    if (!file->write(AttemptToJson(run->snapshot()))) {
        ShowMessage(this,
                    file->errorString() + QStringLiteral(" Тест не начат: попросите учителя "
                                                         "проверить папку результатов."),
                    QStringLiteral("Ошибка!"));
        return;
    }
    go(std::move(run), std::move(file));
}

void RunnerWindow::go(std::unique_ptr<AttemptRun> run, std::unique_ptr<ResultFile> file) {
    m_run = std::move(run);
    m_file = std::move(file);
    m_question->showNotice({});
    if (m_run->ended()) {
        end(m_run->snapshot().state);
        return;
    }
    store();
    m_pages->setCurrentWidget(m_question);
    m_ticks.start();
    showCurrent();
}

void RunnerWindow::showCurrent() {
    const Question& q = m_run->currentQuestion();
    const QString picture =
        IsShowablePictureName(q.picture) ? PicturePath(m_options.dataFolder, q.picture) : QString();
    m_question->showQuestion(q, m_run->answeredCount() + 1, m_run->askedCount(), picture,
                             m_run->unansweredCount() > 1);
    m_question->showTimeLeft(m_run->secondsLeft());
}

void RunnerWindow::answer(int chosen) {
    if (!testRunning()) return;
    m_run->answer(chosen);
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
    store();
    showCurrent();
}

void RunnerWindow::askFinish() {
    if (!testRunning()) return;
    const int left = m_run->unansweredCount();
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
    if (m_run->timeIsUp()) {
        end(AttemptState::TimeUp);
        return;
    }
    m_question->showTimeLeft(m_run->secondsLeft());
}

void RunnerWindow::end(AttemptState state) {
    m_ticks.stop();
    m_question->dropPicture();
    m_run->finish(state);
    store();
    showResult();
}

void RunnerWindow::store() {
    const AttemptRecord record = m_run->snapshot();
    const bool written = m_file->write(AttemptToJson(record));
    // Kept on this machine too: a crash is taken up from here, and a result the folder did
    // not take is written at the next start.
    if (written && m_run->ended())
        m_resume.clear();
    else
        m_resume.save({m_run->test().fileName, m_file->folder(), m_file->path(), record});
    const QString notice = written ? QString() : KeptNotice(m_file->errorString());
    m_question->showNotice(notice);
    m_resultNotice->setText(notice);
    if (written)
        m_retry.stop();
    else if (!m_retry.isActive())
        m_retry.start();
}

void RunnerWindow::retryWrite() {
    if (!m_file || !m_file->pending()) {
        m_retry.stop();
        return;
    }
    if (!m_file->flush()) return;
    m_retry.stop();
    m_question->showNotice({});
    m_resultNotice->clear();
    if (m_run->ended())
        m_resume.clear();
    else
        m_resume.save(
            {m_run->test().fileName, m_file->folder(), m_file->path(), m_run->snapshot()});
}

void RunnerWindow::showResult() {
    const AttemptRecord record = m_run->snapshot();
    m_resultCount->setText(ResultCountText(record));
    m_resultGrade->setText(ResultGradeText(record));
    m_pages->setCurrentWidget(m_resultPage);
}

void RunnerWindow::nextPupil() {
    // The next pupil's attempt would take the place where this one is kept.
    if (m_file && m_file->pending()) {
        ShowMessage(this, KeptNotice(m_file->errorString()), QStringLiteral("Ошибка!"));
        return;
    }
    m_run.reset();
    m_file.reset();
    m_start->clearPupil();
    m_pages->setCurrentWidget(m_start);
}

void RunnerWindow::closeEvent(QCloseEvent* event) {
    if (m_file && m_file->pending() && !testRunning()) {
        // Kept on this machine: the next start writes it.
        event->accept();
        return;
    }
    if (!testRunning()) {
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
    m_ticks.stop();
    store();
    // Left on purpose: not offered again at the next start, unless its file is still unwritten.
    if (!m_file->pending()) m_resume.clear();
    event->accept();
}

}  // namespace vopralis
