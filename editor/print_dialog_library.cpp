#include "editor/print_dialog_library.h"

#include <QLibrary>

#include "core/program_folder.h"

namespace vopralis {

RunPrintDialog LoadPrintDialog(QString* error) {
    static QLibrary library;  // stays loaded for the rest of the run
    if (library.fileName().isEmpty())
        library.setFileName(ProgramFolderFile(QStringLiteral(VOPRALIS_PRINT_DIALOG_FILE)));
    const auto entry = reinterpret_cast<RunPrintDialog>(library.resolve(RunPrintDialogSymbol));
    if (!entry && error) *error = library.errorString();
    return entry;
}

}  // namespace vopralis
