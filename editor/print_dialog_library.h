#pragma once

#include "print_dialog/print_dialog_entry.h"

class QString;

namespace vopralis {

// The print preview's entry, its library loaded on the first call (beside the program, or
// where the build put it for programs elsewhere, as tests); nullptr, with the reason in
// error, when the library cannot be loaded.
RunPrintDialog LoadPrintDialog(QString* error);

}  // namespace vopralis
