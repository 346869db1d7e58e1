#pragma once
// One pupil's attempt at a test as its result file holds it: written by vopralis-run after
// every answer, read by vopralis-tool results and the editor's "Результаты тестирования...".
// The file is UTF-8 JSON (docs/result-files.md); this header is the one place that knows it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How an attempt ended; an attempt whose file still says Running was cut short (a crash, a
// power cut, a closed window) and is shown as "прервано".
enum class AttemptState { Running, Finished, TimeUp };

struct AskedQuestion {
    int number = 0;  // 1-based number of the question in the test
    QString text;    // the question's text as asked (so a changed test can still be read)
    int chosen = 0;  // the answer chosen, 1..5; 0 while unanswered
    bool right = false;
};

struct AttemptRecord {
    QString testTitle;
    QString testFileName;  // the file's name without its folder
    QString testSha256;    // hex of the test file's bytes when the attempt began
    QString pupilName;
    QString pupilClass;
    QString machine;
    QString user;
    QDateTime started;
    QDateTime ended;  // the time of the last write while Running
    AttemptState state = AttemptState::Running;
    int timeLimitMinutes = 0;  // 0: no limit
    int secondsLeft = -1;      // for resuming; -1 when there is no limit
    // In the order still to be asked: answered ones first, then the queue.
    QList<AskedQuestion> questions;
    int grade5Percent = 0;
    int grade4Percent = 0;
    int grade3Percent = 0;

    int askedCount() const { return int(questions.size()); }
    int rightCount() const;
    int percent() const;    // of right answers among the questions asked, rounded down
    QString grade() const;  // "5", "4", "3" or "2" by the thresholds
};

// The grade for a percent of right answers by the test's thresholds, as stored (unsigned).
QString GradeForPercent(int percent, unsigned grade5, unsigned grade4, unsigned grade3);

QByteArray AttemptToJson(const AttemptRecord& record);
// Reads a result file's bytes; on failure returns nothing and sets error to a Russian reason.
std::optional<AttemptRecord> AttemptFromJson(const QByteArray& bytes, QString* error);
