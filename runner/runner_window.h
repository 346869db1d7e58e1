#pragma once

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "runner/attempt_clock.h"
#include "runner/attempt_run.h"
#include "runner/attempt_store.h"
#include "runner/result_file.h"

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
    int retryMs = 2000;  // how often a record that the folder refused is tried again
};

// The window "Тестирование": the start page, the questions of an attempt and its result.
// Every answer is written to the attempt's result file and kept for taking the attempt up
// again after a crash, off the window's thread (AttemptStore); a write that fails is kept
// and tried again.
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
    // Waits (the window working on, the user's input held) until the attempt's records given
    // so far are written, or `ms` went by; whether they are.
    bool waitForStoredAttempt(int ms = 10000);
    QString resultsFolder() const { return m_resultsFolder; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<AttemptStore> makeStore(std::unique_ptr<ResultFile> file,
                                            const QString& testFile);
    std::function<QString()> resultNames() const;
    void begin();
    void stored(bool written);
    void go(std::unique_ptr<AttemptRun> run, std::unique_ptr<AttemptStore> store);
    void showCurrent();
    void answer(int chosen);
    void skip();
    void askFinish();
    void tick();
    void end(AttemptState state);
    void store();
    void showResult();
    void nextPupil();

    RunnerOptions m_options;
    SystemClock m_systemClock;
    const AttemptClock& m_clock;
    QRandomGenerator m_systemRandom;
    QString m_resultsFolder;
    QString m_resumePath;
    QStackedWidget* m_pages;
    StartPage* m_start;
    QuestionPage* m_question;
    QWidget* m_resultPage;
    QLabel* m_resultCount;
    QLabel* m_resultGrade;
    QLabel* m_resultNotice;
    QTimer m_ticks;
    // The attempt whose first record is being written, before its first question.
    std::unique_ptr<AttemptRun> m_beginning;
    std::unique_ptr<AttemptRun> m_run;
    std::unique_ptr<AttemptStore> m_store;
};

// "Правильных ответов: K из M (P %)" and "Оценка: G".
QString ResultCountText(const AttemptRecord& record);
QString ResultGradeText(const AttemptRecord& record);

}  // namespace vopralis
