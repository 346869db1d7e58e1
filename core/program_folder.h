#pragma once

#include <QString>

namespace vopralis {

// A file of the program folder (a helper program, a library loaded on first use): beside
// the running program when it lies there; else, for a program of the build tree (tests,
// benchmarks), where the build put it (`built`), so that it runs what it was built with and
// never an older installed copy; else in the installed library folder (/usr/lib/vopralis).
QString ProgramFolderFile(const QString& name, const QString& built);

}  // namespace vopralis
