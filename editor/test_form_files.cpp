// Opening and saving tests, and the question list export.

#include "test_form.h"

namespace vopralis {

void TTestForm::showSettings() {}
void TTestForm::mnuOpTestClick() {}
void TTestForm::mnuSaveClick() {}
void TTestForm::N2Click() {}

}  // namespace vopralis
