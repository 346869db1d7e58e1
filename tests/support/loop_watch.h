#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace vopralis::testing {

// How long the event loop was kept from its work: the longest gap between two turns of a
// timer that asks for one every 10 ms, from start() on.
class LoopWatch : public QObject {
public:
    LoopWatch() {
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.setTimerType(Qt::PreciseTimer);
    }

    void start() {
        m_longestMs = 0;
        m_clock.start();
        m_timer.start(10);
    }

    // The longest gap so far, counting the one still open.
    qint64 longestGapMs() const { return std::max(m_longestMs, m_clock.elapsed()); }

private:
    void tick() { m_longestMs = std::max(m_longestMs, m_clock.restart()); }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestMs = 0;
};

}  // namespace vopralis::testing
