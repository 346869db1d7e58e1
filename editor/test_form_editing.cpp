// Showing the current question, copying the editor back into it, and the tool-bar commands.

#include "test_form.h"

namespace vopralis {

void TTestForm::ShowQuestion(ShowVariant) {}
void TTestForm::StoreQuestion() {}
void TTestForm::RadioGroup1Click() {}
void TTestForm::SpeedButton1Click() {}
void TTestForm::SpeedButton2Click() {}
void TTestForm::SpeedButton3Click() {}
void TTestForm::SpeedButton7Click() {}
void TTestForm::SpeedButton5Click() {}
void TTestForm::SpeedButton6Click() {}
void TTestForm::SpeedButton4Click() {}
void TTestForm::setCountLabel() {}
void TTestForm::setCurrentLabel() {}
void TTestForm::startFirstQuestion() {}
bool TTestForm::refuseFullTest() { return false; }

}  // namespace vopralis
