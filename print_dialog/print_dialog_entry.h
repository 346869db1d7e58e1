#pragma once

// The print preview lives in a library of its own, loaded on the first "Печать теста...":
// Qt Print Support comes into the program with it, not at every start. This is what the
// editor and that library share.

class QString;
class QWidget;

namespace vopralis {

class ModalDriver;
struct PrintSource;

// Shows the print preview of the source modally through the program's driver; pdfFolder is
// where the PDF save dialog starts.
using RunPrintDialog = void (*)(const PrintSource& source, const QString& pdfFolder,
                                QWidget* parent, ModalDriver& driver);

inline constexpr char RunPrintDialogSymbol[] = "vopralis_run_print_dialog";

}  // namespace vopralis
