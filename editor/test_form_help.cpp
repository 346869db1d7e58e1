// The help command and the About box.

#include "test_form.h"

namespace vopralis {

void TTestForm::mnuClick() {}
void TTestForm::mnuAboutClick() {}

}  // namespace vopralis
