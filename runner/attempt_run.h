#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "document/file_reader.h"
#include "results/attempt_record.h"
#include "runner/attempt_clock.h"

namespace vopralis {

// A test as the runner puts it: read whole by the editor's reader, with the digest of the
// file's bytes that the result file names.
struct TestToRun {
    QString fileName;  // full path
    QString title;     // the file's name without folder and its last four characters
    QString sha256;    // hex
    TestFileContent content;
};

// The title of a test file, as the editor names a test: the file's name without its folder
// and its last four characters (".txt", ".dat").
QString TestTitleFromPath(const QString& fileName);

// Reads the test file as the editor does (ReadTestFile) and takes its digest; on failure
// nothing, with *error as the editor reports it.
std::optional<TestToRun> ReadTestToRun(const QString& fileName, TestFileError* error);

// Who sits the test, and where.
struct Pupil {
    QString name;
    QString pupilClass;
    QString machine;
    QString user;
};

// The record of a new attempt at `test` asking the questions `numbers` in that order.
AttemptRecord NewAttempt(const TestToRun& test, const Pupil& pupil, const QList<int>& numbers,
                         const QDateTime& started);

// An attempt in progress: the queue of questions still to be asked, the answers, and the time
// left on `clock`. The record keeps the answered questions first, then the queue.
class AttemptRun {
public:
    // Goes on with `record` (a new one, or one taken up again): its unanswered questions are
    // the queue and its secondsLeft the time (-1 for none), counted from now on `clock`.
    AttemptRun(TestToRun test, AttemptRecord record, const AttemptClock& clock);

    const TestToRun& test() const { return m_test; }
    // The record as it stands now: the time left and the time of its end brought up to date.
    AttemptRecord snapshot() const;

    bool ended() const { return m_record.state != AttemptState::Running; }
    int askedCount() const { return m_record.askedCount(); }
    int answeredCount() const { return m_answered; }
    int unansweredCount() const { return askedCount() - m_answered; }
    // The question at the head of the queue; only while questions are left.
    const AskedQuestion& current() const { return m_record.questions[m_answered]; }
    const Question& currentQuestion() const;

    // Records `chosen` (1..5) as the answer to the current question.
    void answer(int chosen);
    // Puts the current question at the end of the queue.
    void skip();
    // Ends the attempt; questions not answered count as wrong.
    void finish(AttemptState state);

    // Whole seconds left, rounded up; -1 when there is no limit.
    int secondsLeft() const;
    bool timeIsUp() const { return secondsLeft() == 0; }

private:
    TestToRun m_test;
    AttemptRecord m_record;
    const AttemptClock& m_clock;
    int m_answered = 0;
    qint64 m_limitMs = -1;
    qint64 m_startMs = 0;
};

}  // namespace vopralis
