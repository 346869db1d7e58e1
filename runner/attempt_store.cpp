#include "runner/attempt_store.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "runner/result_file.h"
#include "runner/resume_store.h"

namespace vopralis {

namespace {

// How long the end of a store waits for a folder that does not answer.
constexpr int kFinishMs = 10000;

}  // namespace

// The writing side, in a thread of its own.
class AttemptWriter : public QObject {
    Q_OBJECT
public:
    AttemptWriter(std::unique_ptr<ResultFile> file, std::unique_ptr<ResumeStore> resume,
                  QString testFile, int retryMs)
        : m_file(std::move(file)), m_resume(std::move(resume)), m_testFile(std::move(testFile)) {
        m_retry.setInterval(retryMs);
        m_retry.setSingleShot(true);
        connect(&m_retry, &QTimer::timeout, this, &AttemptWriter::flush);
    }

    void write(quint64 serial, const AttemptRecord& record, KeptFor kept) {
        m_serial = serial;
        m_record = record;
        m_kept = kept;
        m_file->write(AttemptToJson(record));
        finishWrite();
    }

    void stopRetries() { m_retry.stop(); }

    // Moves the retry timer into the thread with its owner.
    void startIn(QThread* thread) {
        moveToThread(thread);
        m_retry.moveToThread(thread);
    }

signals:
    void done(quint64 serial, bool written, const QString& error);

private:
    void flush() {
        m_file->flush();
        finishWrite();
    }

    void finishWrite() {
        const bool written = !m_file->pending();
        if (written && m_kept == KeptFor::Done) {
            m_resume->clear();
        } else if (m_kept != KeptFor::Trial) {
            m_resume->save({m_testFile, m_file->folder(), m_file->path(), m_record});
        }
        if (!written && m_kept != KeptFor::Trial) m_retry.start();
        emit done(m_serial, written, m_file->errorString());
    }

    std::unique_ptr<ResultFile> m_file;
    std::unique_ptr<ResumeStore> m_resume;
    QString m_testFile;
    QTimer m_retry;
    quint64 m_serial = 0;
    AttemptRecord m_record;
    KeptFor m_kept = KeptFor::Trial;
};

AttemptStore::AttemptStore(std::unique_ptr<ResultFile> file, std::unique_ptr<ResumeStore> resume,
                           QString testFile, int retryMs)
    : m_folder(file->folder()),
      m_thread(new QThread),
      m_writer(
          new AttemptWriter(std::move(file), std::move(resume), std::move(testFile), retryMs)) {
    m_thread->setObjectName(QStringLiteral("AttemptWriter"));
    m_writer->startIn(m_thread);
    connect(m_writer, &AttemptWriter::done, this, &AttemptStore::writerDone, Qt::QueuedConnection);
    m_thread->start();
}

AttemptStore::~AttemptStore() {
    // Queued after every write given, so the thread ends once they are done.
    QThread* thread = m_thread;
    AttemptWriter* writer = m_writer;
    QMetaObject::invokeMethod(m_writer, [writer, thread] {
        writer->stopRetries();
        thread->quit();
    });
    if (thread->wait(QDeadlineTimer(kFinishMs))) {
        delete m_writer;
        delete thread;
        return;
    }
    // A folder that does not answer: the writer keeps its thread, which ends with the
    // program; the record is kept on this machine for the next start.
    disconnect(m_writer, nullptr, this, nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

void AttemptStore::store(const AttemptRecord& record, KeptFor kept) {
    const quint64 serial = ++m_queued;
    QMetaObject::invokeMethod(m_writer, [writer = m_writer, serial, record, kept] {
        writer->write(serial, record, kept);
    });
}

void AttemptStore::writerDone(quint64 serial, bool written, const QString& error) {
    m_error = error;
    m_lastDone = serial;
    if (written) m_written = std::max(m_written, serial);
    emit stored(written);
}

bool AttemptStore::waitForWrites(int ms) {
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    connect(this, &AttemptStore::stored, &loop, &QEventLoop::quit);
    QTimer timer;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (pending() && !deadline.hasExpired()) {
        timer.start(int(std::max<qint64>(1, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The last record given was refused: waiting longer is waiting for the folder.
        if (!m_error.isEmpty() && m_lastDone == m_queued) break;
    }
    return !pending();
}

}  // namespace vopralis

#include "attempt_store.moc"
