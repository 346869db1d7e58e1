// Linked into tests and benchmarks only (the object library vopralis_program_folder_of_build):
// they lie outside the program folder and run the helpers and libraries the build put there.

#include "core/program_folder.h"

namespace {

const bool kUsesBuild =
    (vopralis::UseProgramFolderOfBuild(QStringLiteral(VOPRALIS_PROGRAM_DIR)), true);

}  // namespace
