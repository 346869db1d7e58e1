#pragma once

// What every start-up benchmark child shares: the clock the parent also reads, and the end
// of the child right after its window's first paint.

#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace startup_bench {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Ends the child right after the first complete paint of a top-level window, reporting
// the time since the parent spawned it; teardown is not part of start-up.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long spawnedNs) : m_spawnedNs(spawnedNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            // The children paint in the same pass; the next turn of the loop comes after.
            QTimer::singleShot(0, [this] {
                std::printf("%lld\n", monotonicNs() - m_spawnedNs);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    long long m_spawnedNs;
    bool m_seen = false;
};

}  // namespace startup_bench
