#pragma once

#include <QString>

namespace vopralis {

// A file of the program folder (a helper program, a library loaded on first use): beside
// the running program when it lies there, else in the installed library folder
// (/usr/lib/vopralis). Never anywhere else: a folder compiled in (the build's) could later
// be filled by anyone, and a copied program would run what it finds there.
QString ProgramFolderFile(const QString& name);

// For the tests and benchmarks, which lie outside the program folder: look in `folder`
// (the build's program folder) instead of the installed one. The programs never call it;
// program_folder_of_build.cpp does, linked into tests and benchmarks only.
void UseProgramFolderOfBuild(const QString& folder);

}  // namespace vopralis
