#include "editor/results_reader.h"

#include <QMetaObject>
#include <QMutex>
#include <QThreadPool>
#include <atomic>

namespace vopralis {

// What a read on the pool shares with its reader: the reader is told only while it exists.
struct ResultsReader::Job {
    std::atomic_bool cancel{false};
    QMutex mutex;
    ResultsReader* owner = nullptr;  // under mutex; null once the reader is gone
};

namespace {

// A pool of its own that nothing waits for: a network folder that stops answering must not
// keep the editor from closing, as the global pool would at exit.
QThreadPool& readingPool() {
    static QThreadPool* const pool = new QThreadPool;
    return *pool;
}

}  // namespace

ResultsReader::ResultsReader(QObject* parent) : QObject(parent) {}

ResultsReader::~ResultsReader() {
    if (!m_job) return;
    m_job->cancel = true;
    const QMutexLocker lock(&m_job->mutex);
    m_job->owner = nullptr;
}

void ResultsReader::read(const QStringList& folders, const QString& testsFolder) {
    if (m_job) {
        m_job->cancel = true;
        const QMutexLocker lock(&m_job->mutex);
        m_job->owner = nullptr;
    }
    m_job = std::make_shared<Job>();
    m_job->owner = this;
    m_reading = true;
    const int generation = ++m_generation;
    readingPool().start([job = m_job, folders, testsFolder, generation] {
        auto reading = std::make_shared<const ResultReading>(
            ReadResultFolders(folders, testsFolder, &job->cancel));
        const QMutexLocker lock(&job->mutex);
        // A posted call to a reader destroyed meanwhile is dropped with it.
        if (job->owner)
            QMetaObject::invokeMethod(
                job->owner,
                [owner = job->owner, generation, reading] { owner->deliver(generation, reading); },
                Qt::QueuedConnection);
    });
}

void ResultsReader::deliver(int generation, const std::shared_ptr<const ResultReading>& reading) {
    if (generation != m_generation) return;
    m_reading = false;
    m_job.reset();
    emit finished(reading);
}

}  // namespace vopralis
