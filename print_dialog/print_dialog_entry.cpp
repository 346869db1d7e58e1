// The entry of the print dialog's library.

#include "print_dialog/print_dialog_entry.h"

#include <QtGlobal>
#include <type_traits>

#include "print_dialog/print_test_dialog.h"
#include "platform/modal.h"

extern "C" Q_DECL_EXPORT void vopralis_run_print_dialog(const vopralis::PrintSource& source,
                                                        const QString& pdfFolder,
                                                        QWidget* parent,
                                                        vopralis::ModalDriver& driver) {
    vopralis::PrintTestDialog dialog(source, pdfFolder, driver, parent);
    driver.runDialog(dialog);
}

static_assert(std::is_same_v<decltype(&vopralis_run_print_dialog), vopralis::RunPrintDialog>);
