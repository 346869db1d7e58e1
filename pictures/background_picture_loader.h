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
    // Loads as load() does without waiting at all: for a picture read ahead, which the
    // window may want later.
    void loadAhead(const QString& path, int maxSide, Done done);
    // Loads a picture held in memory (a document's, of a kind EmbeddedPictureFormat tells)
    // as loadAhead() does, without waiting; `name` is what a failure's message names.
    void loadDataAhead(const QByteArray& data, const QString& name, int maxSide, Done done);
    // The picture being loaded; empty when none.
    const QString& path() const { return m_path; }
    // Takes over the load in progress of `other` (a picture read ahead that the window now
    // wants), with `done` as its call, and waits for it as load() does.
    void adopt(BackgroundPictureLoader& other, Done done);

    // Drops the load in progress, if any, without its call.
    void cancel();
    bool busy() const { return m_run != nullptr; }

    // How long load() waits before it leaves the rest to the event loop: 50 ms, or the
    // environment's VOPRALIS_PICTURE_GRACE_MS (tests that check what a click shows at once
    // give pictures all the time they need).
    static int graceMs();

private:
    void start(const QString& path, int maxSide, Done done);
    void follow();
    void waitWithinGrace();
    void readAvailable();
    void checkTime();
    void deliverIfDone();

    std::unique_ptr<PictureRun> m_run;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_deadline;
    Done m_done;
    QString m_path;
};

}  // namespace vopralis
