#pragma once

#include <QByteArray>
#include <functional>

namespace vopralis {

struct ChildLimits {
    int timeoutMs = 5000;  // wall clock, from the fork to the child's exit
    qsizetype maxOutputBytes = 32 * 1024 * 1024;
    qint64 maxExtraMemoryBytes = 1024LL * 1024 * 1024;  // address space beyond the parent's
};

enum class ChildStatus {
    Finished,        // the work succeeded and its whole output arrived
    Failed,          // the work reported failure
    Crashed,         // the child died of a signal or exited abnormally
    TimedOut,        // killed at the time limit
    OutputTooLarge,  // killed when its output passed the limit
    NotStarted,      // no pipe or no process
};

struct ChildResult {
    ChildStatus status = ChildStatus::NotStarted;
    QByteArray output;  // only with Finished
};

// Writes all of data to fd, as far as it takes; false when a write fails.
bool WriteAll(int fd, const QByteArray& data);

// Puts this process under the limits: killed with its parent, no core file, CPU time and
// address space bounded, the default action for every fatal signal. For a process that does
// nothing but the limited work (the child below, the picture helper).
void LimitThisProcess(const ChildLimits& limits);

// Runs work in a forked child process and returns what it produced, so that a crash, a hang
// or a runaway allocation inside the work ends the child and never the program. The work
// runs in a copy of this process: it must not touch the event loop, windows or sockets.
// Blocks until the child has ended; the child never outlives the call.
ChildResult RunInChild(const std::function<bool(QByteArray& output)>& work,
                       const ChildLimits& limits = {});

}  // namespace vopralis
