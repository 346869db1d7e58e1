#pragma once

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "runner/attempt_clock.h"
#include "runner/attempt_run.h"
#include "runner/result_file.h"
#include "runner/resume_store.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace vopralis {

class QuestionPage;
class StartPage;

// What a start of vopralis-run chose, and what tests put in place of the machine's own.
struct RunnerOptions {
    QString dataFolder;     // ends in a separator: Answer/ and Picture/ beneath it
    QString testFile;       // one test given on the command line; empty: the tests of Answer/
    QString resultsFolder;  // empty: Results/ beside Answer/
    QString resumePath;     // empty: ResumeStore::DefaultPath()
    bool fullScreen = false;
    const AttemptClock* clock = nullptr;   // nullptr: the system's
    QRandomGenerator* random = nullptr;    // nullptr: seeded by the system
    std::function<QString()> resultNames;  // empty: NewResultFileName
    QString machine;                       // empty: the host's name
    QString user;                          // empty: the login name
};

// The window "Тестирование": the start page, the questions of an attempt and its result.
// Every answer is written to the attempt's result file and kept for taking the attempt up
// again after a crash; a write that fails is kept and tried again.
class RunnerWindow : public QWidget {
    Q_OBJECT
public:
    explicit RunnerWindow(RunnerOptions options, QWidget* parent = nullptr);
    ~RunnerWindow() override;

    // Shows the window: over the whole screen and above the desktop's panels with
    // fullScreen, else as a normal window.
    void present();

    // After a crash: offers "Продолжить тест, начатый в HH:MM?" for the attempt left
    // running, and writes any result left unwritten. Call once the window is shown.
    void takeUpLeftAttempt();

    bool testRunning() const;
    QString resultsFolder() const { return m_resultsFolder; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void begin();
    void go(std::unique_ptr<AttemptRun> run, std::unique_ptr<ResultFile> file);
    void showCurrent();
    void answer(int chosen);
    void skip();
    void askFinish();
    void tick();
    void end(AttemptState state);
    void store();
    void retryWrite();
    void showResult();
    void nextPupil();

    RunnerOptions m_options;
    SystemClock m_systemClock;
    const AttemptClock& m_clock;
    QRandomGenerator m_systemRandom;
    QString m_resultsFolder;
    ResumeStore m_resume;
    QStackedWidget* m_pages;
    StartPage* m_start;
    QuestionPage* m_question;
    QWidget* m_resultPage;
    QLabel* m_resultCount;
    QLabel* m_resultGrade;
    QLabel* m_resultNotice;
    QTimer m_ticks;
    QTimer m_retry;
    std::unique_ptr<AttemptRun> m_run;
    std::unique_ptr<ResultFile> m_file;
};

// "Правильных ответов: K из M (P %)" and "Оценка: G".
QString ResultCountText(const AttemptRecord& record);
QString ResultGradeText(const AttemptRecord& record);

}  // namespace vopralis
