#pragma once

#include <QString>

namespace vopralis {

// A file of the program folder (a helper program, a library loaded on first use): beside
// the running program when it lies there, else where the build put it (`built`), for
// programs that run from elsewhere, as tests and benchmarks.
QString ProgramFolderFile(const QString& name, const QString& built);

}  // namespace vopralis
