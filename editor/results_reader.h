#pragma once

// Reads results folders on a thread of the pool, so that the window never waits on a folder
// (a network folder that a whole class writes into may be slow or hang): the answer comes
// as a signal on the reader's own thread. A newer read replaces an older one, whose answer
// is then dropped; a reader that goes away stops its read at the next file.

#include <QObject>
#include <QStringList>
#include <memory>

#include "results/result_folder.h"

namespace vopralis {

class ResultsReader : public QObject {
    Q_OBJECT
public:
    explicit ResultsReader(QObject* parent = nullptr);
    ~ResultsReader() override;

    void read(const QStringList& folders, const QString& testsFolder);
    bool isReading() const { return m_reading; }

signals:
    void finished(const std::shared_ptr<const ResultReading>& reading);

private:
    struct Job;
    void deliver(int generation, const std::shared_ptr<const ResultReading>& reading);

    std::shared_ptr<Job> m_job;
    int m_generation = 0;
    bool m_reading = false;
};

}  // namespace vopralis
