#include "core/process_group.h"

#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <atomic>

namespace vopralis {

namespace {

// The group an interrupt ends; 0 for none. Read in a signal handler: lock-free.
std::atomic<pid_t> g_watchedGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

extern "C" void endWatchedGroupAndDie(int signal) {
    // Only calls that are safe in a signal handler.
    if (const pid_t group = g_watchedGroup.load(); group > 0) ::kill(-group, SIGKILL);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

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

WatchedProcessGroup::WatchedProcessGroup(const QProcess& process) {
    g_watchedGroup.store(static_cast<pid_t>(process.processId()));
}

WatchedProcessGroup::~WatchedProcessGroup() { g_watchedGroup.store(0); }

void EndWatchedGroupOnInterrupt() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = endWatchedGroupAndDie;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace vopralis
