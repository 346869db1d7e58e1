#pragma once

// A program started with everything it starts in turn, so that ending it ends them all: a
// program such as LibreOffice's soffice only launches the process that does the work, which
// would run on when only the first one is killed.

class QProcess;

namespace vopralis {

// Makes `process`, once started, the first of a process group of its own; call before start().
void StartInOwnProcessGroup(QProcess& process);

// Kills the whole group of a running `process` started so, and waits for the first one to end.
void EndProcessGroup(QProcess& process);

// While it lives, the group of a started `process` is the one an interrupt of this program
// (Ctrl+C at a terminal, SIGTERM, a closed terminal) ends with it: being a group of its own,
// the terminal's interrupt no longer reaches it.
class WatchedProcessGroup {
public:
    explicit WatchedProcessGroup(const QProcess& process);
    ~WatchedProcessGroup();
    WatchedProcessGroup(const WatchedProcessGroup&) = delete;
    WatchedProcessGroup& operator=(const WatchedProcessGroup&) = delete;
};

// Makes SIGINT, SIGTERM and SIGHUP end the watched group before they end this program, as
// they would without a handler. For programs without an event loop of their own (the tool).
void EndWatchedGroupOnInterrupt();

}  // namespace vopralis
