#include "document/recovery_runs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace vopralis {

namespace {

const QString kMarkerPrefix = QStringLiteral("run-");
const QString kMarkerSuffix = QStringLiteral(".lock");
// As in the names of the copies.
const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
constexpr qsizetype kTimeLength = 18;

QString markerPath(const QString& folder, const QString& id) {
    return folder + u'/' + kMarkerPrefix + id + kMarkerSuffix;
}

// The run of a marker's file name; nothing for any other name.
std::optional<RecoveryRun> runOfMarker(const QString& fileName) {
    if (!fileName.startsWith(kMarkerPrefix) || !fileName.endsWith(kMarkerSuffix)) return {};
    const QString id = fileName.mid(kMarkerPrefix.size(),
                                    fileName.size() - kMarkerPrefix.size() - kMarkerSuffix.size());
    if (id.size() <= kTimeLength + 1 || id.at(kTimeLength) != u'-') return {};
    QDateTime start = QDateTime::fromString(id.left(kTimeLength), kTimeFormat);
    if (!start.isValid()) return {};
    start.setTimeSpec(Qt::UTC);
    return RecoveryRun{id, start};
}

}  // namespace

RecoveryRun NewRecoveryRun(const QDateTime& start) {
    const QDateTime utc = start.toUTC();
    return {utc.toString(kTimeFormat) + u'-' + QString::number(QCoreApplication::applicationPid()),
            utc};
}

QList<RecoveryRun> MarkedRuns(const QString& folder) {
    QList<RecoveryRun> runs;
    const QStringList names =
        QDir(folder).entryList({kMarkerPrefix + u'*' + kMarkerSuffix}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (const std::optional<RecoveryRun> run = runOfMarker(name)) runs.append(*run);
    return runs;
}

RunMarker::RunMarker(const QString& folder, RecoveryRun run) : m_run(std::move(run)) {
    if (!RecoveryStore(folder).makeFolder(nullptr)) return;
    auto lock = std::make_unique<QLockFile>(markerPath(folder, m_run.id));
    // A run lasts for hours: only a holder that is gone makes its marker stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) m_lock = std::move(lock);
}

// The lock file goes with the lock.
RunMarker::~RunMarker() = default;

// A marker removed from under its run (the folder cleared) is held no more.
bool RunMarker::held() const {
    return m_lock && m_lock->isLocked() && QFileInfo::exists(m_lock->fileName());
}

LeftRuns::LeftRuns(const QString& folder, const QString& ownId) {
    for (RecoveryRun& run : MarkedRuns(folder)) {
        if (run.id == ownId) continue;
        auto marker = std::make_unique<RunMarker>(folder, std::move(run));
        if (marker->held()) m_markers.push_back(std::move(marker));
    }
}

QList<RecoveryRun> LeftRuns::runs() const {
    QList<RecoveryRun> runs;
    for (const auto& marker : m_markers) runs.append(marker->run());
    return runs;
}

std::optional<RecoveryCopy> LeftRuns::newestCopy(const QList<RecoveryCopy>& copies) const {
    for (const RecoveryCopy& copy : copies)
        for (const auto& marker : m_markers)
            if (copy.run == marker->run().id) return copy;
    return std::nullopt;
}

}  // namespace vopralis
