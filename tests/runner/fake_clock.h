#pragma once

#include "runner/attempt_clock.h"

namespace vopralis::testing {

// A clock the test moves on itself.
class FakeClock final : public AttemptClock {
public:
    qint64 elapsedMs() const override { return m_ms; }
    QDateTime now() const override { return m_start.addMSecs(m_ms); }
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms = 0;
    QDateTime m_start = QDateTime(QDate(2026, 12, 25), QTime(9, 30));
};

}  // namespace vopralis::testing
