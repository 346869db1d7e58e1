// The entry of the print dialog's library.

#include "print_dialog/print_dialog_entry.h"

#include <QtGlobal>
#include <type_traits>

#include "platform/modal.h"
#include "print_dialog/print_test_dialog.h"

extern "C" Q_DECL_EXPORT void vopralis_run_print_dialog(const vopralis::PrintSource& source,
                                                        const QString& pdfFolder, QWidget* parent,
                                                        vopralis::ModalDriver& driver) {
    // This library's copy of the platform layer has a driver of its own: while the dialog
    // lives, the program's driver is installed there, so that every box of the dialog goes
    // through it, the error reports of RunCommand included.
    const vopralis::ScopedModalDriver programDriver(driver);
    vopralis::PrintTestDialog dialog(source, pdfFolder, parent);
    driver.runDialog(dialog);
}

static_assert(std::is_same_v<decltype(&vopralis_run_print_dialog), vopralis::RunPrintDialog>);
