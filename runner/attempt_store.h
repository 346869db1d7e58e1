#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "results/attempt_record.h"

class QThread;

namespace vopralis {

class AttemptWriter;
class ResultFile;
class ResumeStore;

// What is kept of a record besides its result file.
enum class KeptFor {
    Trial,   // the first record: nothing is kept when it cannot be written, nor tried again
    Resume,  // kept on this machine too, for taking the attempt up after a crash
    Done,    // the attempt is over: once the file has it, nothing is kept on this machine
};

// Writes an attempt's records off the window's thread, in the order given: its result file
// (ResultFile) and the copy kept for a crash (ResumeStore), so that no window waits on a
// folder of a network. A record that could not be written is tried again every few seconds
// until it is, the newer record taking its place.
class AttemptStore : public QObject {
    Q_OBJECT
public:
    // A record that could not be written is tried again every `retryMs`.
    AttemptStore(std::unique_ptr<ResultFile> file, std::unique_ptr<ResumeStore> resume,
                 QString testFile, int retryMs = 2000);
    // Writes what is queued first (waiting up to a few seconds for a folder that hangs).
    ~AttemptStore() override;

    void store(const AttemptRecord& record, KeptFor kept);

    // Whether the last record given is not yet known written.
    bool pending() const { return m_written < m_queued; }
    // Russian, names the folder; empty after a write that succeeded.
    QString errorString() const { return m_error; }
    QString resultsFolder() const { return m_folder; }

    // Runs the event loop (not the user's input) until every record given is written, one
    // failed or `ms` went by; whether every one is written.
    bool waitForWrites(int ms);

signals:
    // After each write: whether the record is in its file (errorString() says why not).
    void stored(bool written);

private:
    void writerDone(quint64 serial, bool written, const QString& error);

    QString m_folder;
    QThread* m_thread;
    AttemptWriter* m_writer;
    quint64 m_queued = 0;
    quint64 m_written = 0;
    quint64 m_lastDone = 0;
    QString m_error;
};

}  // namespace vopralis
