/*
 * Holds at most one PictureRun and brings its answer to the caller's callback. Each way in drops
 * the old run, takes a new one and lets follow() tie it to a socket notifier and a deadline timer.
 * The notifier, the timer and the short blocking wait all end in deliverIfDone(), which calls back
 * once and leaves the loader idle.
 */
#include "pictures/background_picture_loader.h"

#include <poll.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>

#include "pictures/picture_run.h"

namespace vopralis {

BackgroundPictureLoader::BackgroundPictureLoader(QObject* parent) : QObject(parent) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &BackgroundPictureLoader::checkTime);
}

BackgroundPictureLoader::~BackgroundPictureLoader() { cancel(); }

int BackgroundPictureLoader::graceMs() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VOPRALIS_PICTURE_GRACE_MS", &ok);
    // Zero is accepted and means no wait; a negative or unreadable value gives 50.
    return ok && fromEnvironment >= 0 ? fromEnvironment : 50;
}

void BackgroundPictureLoader::load(const QString& path, int maxSide, Done done) {
    start(path, maxSide, std::move(done));
    waitWithinGrace();
}

void BackgroundPictureLoader::loadAhead(const QString& path, int maxSide, Done done) {
    start(path, maxSide, std::move(done));
    // follow() sets no notifier or timer for a run that is already done, so it must be delivered
    // here.
    if (m_run && m_run->done()) deliverIfDone();
}

void BackgroundPictureLoader::loadDataAhead(const QByteArray& data, const QString& name,
                                            int maxSide, Done done) {
    const std::optional<PictureFormat> format = EmbeddedPictureFormat(data);
    if (!format) {
        cancel();
        done(PictureFailure(name, PictureDamagedReason()));
        return;
    }
    cancel();
    m_run = std::make_unique<PictureRun>(data, *format, name, maxSide);
    m_done = std::move(done);
    m_path = name;
    follow();
    if (m_run->done()) deliverIfDone();
}

void BackgroundPictureLoader::start(const QString& path, int maxSide, Done done) {
    cancel();
    m_run = std::make_unique<PictureRun>(path, maxSide);
    m_done = std::move(done);
    m_path = path;
    follow();
}

void BackgroundPictureLoader::adopt(BackgroundPictureLoader& other, Done done) {
    cancel();
    m_run = std::move(other.m_run);
    m_path = other.m_path;
    // The run and path are taken out first, so this clears only the other loader's callback, timer
    // and notifier, before follow() puts a new notifier on the same descriptor.
    other.cancel();
    m_done = std::move(done);
    if (!m_run) return;
    follow();
    waitWithinGrace();
}

// Reads the run's answer through the event loop, up to its time.
void BackgroundPictureLoader::follow() {
    if (m_run->done()) return;
    m_notifier = std::make_unique<QSocketNotifier>(m_run->readFd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
            &BackgroundPictureLoader::readAvailable);
    m_deadline.start(m_run->remainingMs() + 1);
}

void BackgroundPictureLoader::waitWithinGrace() {
    if (!m_run) return;
    QElapsedTimer grace;
    grace.start();
    const int graceMs = BackgroundPictureLoader::graceMs();
    while (!m_run->done()) {
        // Recomputed each round, so partial reads and interrupted polls do not lengthen the wait:
        // with a grace of 50, 20 ms gone and 3000 ms left to the run, it is 30.
        const int left = int(std::min<qint64>(graceMs - grace.elapsed(), m_run->remainingMs()));
        if (left <= 0) break;
        pollfd reader{m_run->readFd(), POLLIN, 0};
        const int ready = poll(&reader, 1, left);
        if (ready > 0)
            m_run->readAvailable();
        else if (ready < 0 && errno != EINTR)
            break;
    }
    // Does nothing for an unfinished run, which the notifier and timer from follow() then carry
    // on.
    deliverIfDone();
}

void BackgroundPictureLoader::cancel() {
    m_deadline.stop();
    // The notifier goes before the run whose descriptor it watches.
    m_notifier.reset();
    m_run.reset();
    m_done = nullptr;
    m_path.clear();
}

void BackgroundPictureLoader::readAvailable() {
    if (!m_run) return;
    m_run->readAvailable();
    deliverIfDone();
}

void BackgroundPictureLoader::checkTime() {
    if (!m_run) return;
    m_run->checkTime();
    // The timer is single-shot, so a run that is not over yet needs it armed again.
    if (!m_run->done()) m_deadline.start(m_run->remainingMs() + 1);
    deliverIfDone();
}

void BackgroundPictureLoader::deliverIfDone() {
    if (!m_run || !m_run->done()) return;
    // Result and callback are taken out first, since cancel() destroys the run and empties m_done.
    const PictureResult result = m_run->result();
    const Done done = std::move(m_done);
    // Cleared before the call, which may start the next load.
    cancel();
    if (done) done(result);
}

}  // namespace vopralis
