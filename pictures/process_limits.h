#pragma once

#include <QByteArray>

namespace vopralis {

struct ChildLimits {
    int timeoutMs = 5000;  // wall clock, from the fork to the child's exit
    qsizetype maxOutputBytes = 32 * 1024 * 1024;
    qint64 maxExtraMemoryBytes = 1024LL * 1024 * 1024;  // address space beyond the parent's
};

// Writes all of data to fd, as far as it takes; false when a write fails.
bool WriteAll(int fd, const QByteArray& data);

// Puts this process under the limits: killed with its parent, no core file, CPU time (unless
// timeoutMs is 0) and address space bounded, the default action for every fatal signal. For
// a process that does nothing but the limited work (the picture helper, a fuzz target's
// child). The picture helper, which serves many pictures, is not killed with the thread that
// started it (as a parent's death signal would): it ends when the program's end of its
// socket closes.
void LimitThisProcess(const ChildLimits& limits, bool dieWithParent = true);

// Lets this process use `timeoutMs` more of processor time, rounded up to whole seconds, from
// now on; SIGXCPU ends it after that.
void LimitProcessorTimeFromNow(int timeoutMs);

}  // namespace vopralis
