/*
 * Prepares an attempt from a test file and runs it. ReadTestToRun() loads the test, NewAttempt()
 * builds the record, and AttemptRun works on that record until its state leaves Running. The
 * question list is split at m_answered: answered entries lie before it and the queue starts at it,
 * so an answer moves the boundary and a skip reorders only the queue. Time left is the limit less
 * what the clock has gone since m_startMs. Running out of time does not change the state by
 * itself; finish() has to be called.
 */
#include "runner/attempt_run.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "core/ansi.h"

namespace vopralis {

QString TestTitleFromPath(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // The ending is cut by length, not checked: "algebra.txt" gives "algebra", while ".txt" is too
    // short to cut and stays whole.
    return name.size() > 4 ? name.chopped(4) : name;
}

std::optional<TestToRun> ReadTestToRun(const QString& fileName, TestFileError* error) {
    std::optional<TestFileContent> content = ReadTestFile(fileName, error);
    if (!content) return std::nullopt;
    // The reader took the file as a regular one within its size: its bytes are read again
    // for the digest, which names the test as it was when the attempt began.
    QFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        if (error) {
            error->kind = TestFileError::Kind::CannotOpen;
            error->message = QStringLiteral("Не удалось прочитать файл «%1»: %2")
                                 .arg(QFileInfo(fileName).absoluteFilePath(), file.errorString());
        }
        return std::nullopt;
    }
    return TestToRun{QFileInfo(fileName).absoluteFilePath(), TestTitleFromPath(fileName),
                     QString::fromLatin1(hash.result().toHex()), std::move(*content)};
}

AttemptRecord NewAttempt(const TestToRun& test, const Pupil& pupil, const QList<int>& numbers,
                         const QDateTime& started) {
    AttemptRecord record;
    record.testTitle = test.title;
    record.testFileName = QFileInfo(test.fileName).fileName();
    record.testSha256 = test.sha256;
    record.pupilName = pupil.name;
    record.pupilClass = pupil.pupilClass;
    record.machine = pupil.machine;
    record.user = pupil.user;
    record.started = started;
    record.ended = started;
    const TestSettings& settings = test.content.settings;
    record.timeLimitMinutes = std::max(settings.TestTime, 0);
    // Widened to 64 bits before multiplying, so a huge limit is clamped to the largest int instead
    // of overflowing; 45 minutes gives 2700. A TestTime of 0 or less gives -1, no limit.
    const qint64 seconds = qint64(record.timeLimitMinutes) * 60;
    record.secondsLeft = settings.TestTime > 0
                             ? int(std::min<qint64>(seconds, std::numeric_limits<int>::max()))
                             : -1;
    record.grade5Percent = settings.Grade5Percent;
    record.grade4Percent = settings.Grade4Percent;
    record.grade3Percent = settings.Grade3Percent;
    for (int number : numbers)
        record.questions.append({number, FromAnsi(test.content.table.slot(number).question)});
    return record;
}

AttemptRun::AttemptRun(TestToRun test, AttemptRecord record, const AttemptClock& clock)
    : m_test(std::move(test)), m_record(std::move(record)), m_clock(clock) {
    // Answered questions first, the queue after them, in its order.
    std::stable_partition(m_record.questions.begin(), m_record.questions.end(),
                          [](const AskedQuestion& q) { return q.chosen != 0; });
    // The count is also the index of the queue's head: chosen values 0, 3, 0, 2 are reordered to
    // 3, 2, 0, 0, and m_answered is 2.
    m_answered = int(std::count_if(m_record.questions.cbegin(), m_record.questions.cend(),
                                   [](const AskedQuestion& q) { return q.chosen != 0; }));
    // A record with 0 seconds left still has a limit, one already used up, so timeIsUp() holds at
    // once; only a negative value means none.
    m_limitMs = m_record.secondsLeft < 0 ? -1 : qint64(m_record.secondsLeft) * 1000;
    m_startMs = m_clock.elapsedMs();
    // With no unanswered question, or none at all, current() would index past the list, so such an
    // attempt starts out ended.
    if (m_answered == askedCount() && !ended()) m_record.state = AttemptState::Finished;
}

const Question& AttemptRun::currentQuestion() const {
    return m_test.content.table.slot(current().number);
}

AttemptRecord AttemptRun::snapshot() const {
    AttemptRecord record = m_record;
    record.ended = m_clock.now();
    record.secondsLeft = secondsLeft();
    return record;
}

void AttemptRun::answer(int chosen) {
    if (ended() || m_answered >= askedCount()) return;
    AskedQuestion& question = m_record.questions[m_answered];
    question.chosen = chosen;
    // Must come before ++m_answered, because currentQuestion() finds its question through
    // m_answered.
    question.right = chosen == currentQuestion().rightAnswer;
    ++m_answered;
    if (m_answered == askedCount()) finish(AttemptState::Finished);
}

void AttemptRun::skip() {
    if (ended() || unansweredCount() < 2) return;
    // With 5 questions and 2 answered, the entry at index 2 goes to index 4 and the one at 3
    // becomes current. A single question left has nowhere to go.
    m_record.questions.move(m_answered, askedCount() - 1);
}

void AttemptRun::finish(AttemptState state) {
    if (ended()) return;
    // Read while the state is still Running: after that secondsLeft() returns the frozen
    // m_limitMs. With 61500 ms left, the record gets 62 and the limit becomes 62000.
    m_record.secondsLeft = secondsLeft();
    m_limitMs = m_record.secondsLeft < 0 ? -1 : qint64(m_record.secondsLeft) * 1000;
    m_startMs = m_clock.elapsedMs();
    m_record.state = state;
}

int AttemptRun::secondsLeft() const {
    if (m_limitMs < 0) return -1;
    if (ended()) return int(m_limitMs / 1000);
    const qint64 left = m_limitMs - (m_clock.elapsedMs() - m_startMs);
    // Rounding up keeps 0 for a limit truly reached, which timeIsUp() relies on: 1 ms left still
    // gives 1.
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

}  // namespace vopralis
