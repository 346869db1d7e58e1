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

}  // namespace vopralis
