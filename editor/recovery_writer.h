#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "document/recovery_copies.h"

namespace vopralis {

// Writes recovery copies on a thread of its own, one after another, so that typing never
// waits for the disk. The caller hands over a snapshot of the test; `failed` arrives on the
// caller's thread with the message of a copy that could not be written, `written` after
// one that was. The copies carry the id of the editor's run (recovery_runs.h).
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    RecoveryWriter(QString folder, QString run, QObject* parent = nullptr);
    // Waits for the copies still being written: the program never ends halfway into one.
    ~RecoveryWriter() override;

    QString folder() const { return m_folder; }
    void write(const TestDocument& snapshot, const QString& title);
    // Waits until every copy handed over is written (for the end of the program and tests).
    void waitForDone();

signals:
    void written();
    void failed(const QString& message);

private:
    QString m_folder;
    QString m_run;
    QThreadPool m_pool;
};

}  // namespace vopralis
