#pragma once

// The editor's runs, each marked by a lock file in the folder of recovery copies while it
// lasts, so that a start can tell the copies of a run that ended without a clean end (killed,
// crashed, the computer switched off) from those of runs that ended cleanly or still go on.
//
// A run's id is "<UTC start yyyyMMddTHHmmsszzz>-<process id>"; the copies it writes carry it
// (RecoveryStore's `run`). Its marker is "run-<id>.lock", a QLockFile that the run holds
// until its clean end removes it. A marker left behind names a holder that is gone, which
// QLockFile tells from the process id, the program's name and the boot written into it; a
// marker held by a live editor of the same user (another session, or another computer that
// shares the folder) is never taken.

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "document/recovery_copies.h"

class QLockFile;

namespace vopralis {

struct RecoveryRun {
    QString id;
    QDateTime start;  // UTC
};

// The run of this process that starts at `start`.
RecoveryRun NewRecoveryRun(const QDateTime& start);

// The runs whose markers lie in `folder`, live or left behind; none when it cannot be read.
QList<RecoveryRun> MarkedRuns(const QString& folder);

// Holds a run's marker in `folder` for its own lifetime and removes it at the end. For a run
// that begins it makes the marker (and the folder, owner only); the marker of a run left
// behind it takes over, so that no other editor deals with that run meanwhile. Not held when
// the marker is a live editor's or cannot be written, or was removed from under it.
class RunMarker {
public:
    RunMarker(const QString& folder, RecoveryRun run);
    ~RunMarker();
    RunMarker(const RunMarker&) = delete;
    RunMarker& operator=(const RunMarker&) = delete;

    const RecoveryRun& run() const { return m_run; }
    bool held() const;

private:
    RecoveryRun m_run;
    std::unique_ptr<QLockFile> m_lock;
};

// The runs in a folder that ended without a clean end, other than the run `ownId`, taken
// over while this object lives; when it goes, their markers go too: the runs are dealt with.
class LeftRuns {
public:
    LeftRuns(const QString& folder, const QString& ownId);

    QList<RecoveryRun> runs() const;
    // Of `copies`, newest first as RecoveryStore::list gives them, the newest that one of
    // these runs wrote (so never one older than its start); nothing when they wrote none.
    std::optional<RecoveryCopy> newestCopy(const QList<RecoveryCopy>& copies) const;

private:
    std::vector<std::unique_ptr<RunMarker>> m_markers;
};

}  // namespace vopralis
