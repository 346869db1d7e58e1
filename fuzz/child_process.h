#pragma once

#include <QByteArray>
#include <functional>

#include "pictures/process_limits.h"

namespace vopralis {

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

// Runs work in a forked child process and returns what it produced, so that a crash, a hang
// or a runaway allocation inside the work ends the child and never the fuzz target: the
// picture targets decode as the program's helper does, under its limits. The work runs in a
// copy of this process: it must not touch the event loop, windows or sockets. Blocks until
// the child has ended; the child never outlives the call.
ChildResult RunInChild(const std::function<bool(QByteArray& output)>& work,
                       const ChildLimits& limits = {});

}  // namespace vopralis
