// New test, leaving the program and the close request of the window.

#include "test_form.h"

#include <QCloseEvent>

namespace vopralis {

void TTestForm::mnuNewClick() {}
void TTestForm::mnuExitClick() {}
bool TTestForm::FormCloseQuery() { return true; }

void TTestForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) event->accept();
    else event->ignore();
}

}  // namespace vopralis
