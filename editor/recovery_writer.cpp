#include "editor/recovery_writer.h"

#include <QDateTime>

namespace vopralis {

RecoveryWriter::RecoveryWriter(QString folder, QString run, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_run(std::move(run)) {
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("RecoveryCopies"));
}

RecoveryWriter::~RecoveryWriter() { m_pool.waitForDone(); }

void RecoveryWriter::write(const TestDocument& snapshot, const QString& title) {
    const QDateTime time = QDateTime::currentDateTimeUtc();
    // The destructor waits for this task, so `this` outlives it; the answer is queued to the
    // writer's own thread and dropped with the writer.
    m_pool.start([this, folder = m_folder, run = m_run, snapshot, title, time] {
        QString error;
        const bool ok = RecoveryStore(folder, run).write(snapshot, title, time, &error);
        QMetaObject::invokeMethod(this, [this, ok, error] {
            if (ok)
                emit written();
            else
                emit failed(error);
        });
    });
}

void RecoveryWriter::waitForDone() { m_pool.waitForDone(); }

}  // namespace vopralis
