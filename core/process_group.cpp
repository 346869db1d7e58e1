#include "core/process_group.h"

#include <signal.h>
#include <unistd.h>

#include <QProcess>

namespace vopralis {

void StartInOwnProcessGroup(QProcess& process) {
    // Runs in the child between fork and exec: setpgid alone, which is safe there.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void EndProcessGroup(QProcess& process) {
    const qint64 leader = process.processId();
    // The first process is not reaped before waitForFinished, so its id still names the group.
    if (leader > 0) ::kill(-static_cast<pid_t>(leader), SIGKILL);
    process.kill();
    process.waitForFinished();
}

}  // namespace vopralis
