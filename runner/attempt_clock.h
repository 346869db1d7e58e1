#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace vopralis {

// The time an attempt goes by; tests give one that they move on themselves.
class AttemptClock {
public:
    virtual ~AttemptClock() = default;
    // Milliseconds on a clock that only goes forward (the time left is counted on it).
    virtual qint64 elapsedMs() const = 0;
    // The date and time of day, for the result file.
    virtual QDateTime now() const = 0;
};

class SystemClock final : public AttemptClock {
public:
    SystemClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
};

}  // namespace vopralis
