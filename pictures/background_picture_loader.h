#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "pictures/picture_loader.h"

class QSocketNotifier;

namespace vopralis {

class PictureRun;

// Loads one picture at a time for a window, whose event loop never waits for it longer than
// a short grace (graceMs()): an ordinary picture is there before the window paints again,
// so it shows with its question; a slow one comes through the event loop when it is ready,
// or as a failure at the helper's time limit. A new load drops the one in progress.
class BackgroundPictureLoader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const PictureResult&)>;

    explicit BackgroundPictureLoader(QObject* parent = nullptr);
    ~BackgroundPictureLoader() override;

    // Loads as LoadPicture(path, maxSide) does and calls `done` with the outcome: before
    // load() returns when it came within the grace, else later from the event loop. Any
    // load in progress is dropped first, without its call.
    void load(const QString& path, int maxSide, Done done);

    // Drops the load in progress, if any, without its call.
    void cancel();
    bool busy() const { return m_run != nullptr; }

    // How long load() waits before it leaves the rest to the event loop: 50 ms, or the
    // environment's VOPRALIS_PICTURE_GRACE_MS (tests that check what a click shows at once
    // give pictures all the time they need).
    static int graceMs();

private:
    void readAvailable();
    void checkTime();
    void deliverIfDone();

    std::unique_ptr<PictureRun> m_run;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_deadline;
    Done m_done;
};

}  // namespace vopralis
