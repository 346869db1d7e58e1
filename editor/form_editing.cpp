// Showing the current question, the draft the boxes hold, and the tool-bar commands.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/form.h"
#include "editor/question_picture.h"
#include "editor/unstored_work.h"
#include "platform/messages.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"

namespace vopralis {

void TTestForm::showError(const QString& text) {
    // The program's own messages all carry this caption.
    ShowMessage(this, text, QStringLiteral("Ошибка!"));
}

void TTestForm::setCountLabel() {
    Label1->setText(QStringLiteral("Всего вопросов: %1").arg(m_session->questionCount()));
}

void TTestForm::setCurrentLabel() {
    Label2->setText(QStringLiteral("Вопрос: %1").arg(m_session->currentQuestion()));
}

void TTestForm::copyQuestionInto(Question& q) const {
    q.question = StText->ansiText();
    for (int k = 1; k <= AnswersPerQuestion; ++k) q.answers[k - 1] = answerBox(k)->ansiText();
    q.rightAnswer = RadioGroup1->itemIndex() + 1;
}

bool TTestForm::holdsText() const {
    for (const PlainTextBox* box : {StText, StText1, StText2, StText3, StText4, StText5})
        if (!box->ansiText().isEmpty()) return true;
    return false;
}

QString TTestForm::title() const { return Label6->text(); }

QList<QPlainTextEdit*> TTestForm::questionBoxes() const {
    return {StText, StText1, StText2, StText3, StText4, StText5};
}

void TTestForm::RadioGroup1Click() {
    // Also when a question shown selects its stored answer: the boxes, just filled from
    // the slot, are stored back and the test counts as modified, as it always has.
    m_session->answerChosen();
}

void TTestForm::ShowQuestion(ShowVariant variant) {
    revertQuestionOnScreen();
    m_picture->show(variant,
                    m_session->document().table.slot(m_session->currentQuestion()).picture);
}

void TTestForm::SpeedButton1Click() {
    if (m_session->currentQuestion() <= 1 || !leaveQuestion()) return;
    if (!m_session->goPrevious()) return;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Previous);
}

void TTestForm::SpeedButton2Click() {
    if (m_session->currentQuestion() >= m_session->questionCount() || !leaveQuestion()) return;
    if (!m_session->goNext()) return;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Next);
}

void TTestForm::showQuestionNumber(int n) {
    // The question already shown stays as it is, edits on screen included.
    if (n < 1 || n > m_session->questionCount() || n == m_session->currentQuestion()) return;
    if (!leaveQuestion()) return;
    const ShowVariant variant =
        n < m_session->currentQuestion() ? ShowVariant::Previous : ShowVariant::Next;
    if (!m_session->goTo(n)) return;
    setCurrentLabel();
    ShowQuestion(variant);
}

bool TTestForm::refuseFullTest() {
    if (m_session->hasRoomForQuestion()) return false;
    showError(QStringLiteral("В тесте уже %1 вопросов, больше добавить нельзя.").arg(MaxQuestions));
    return true;
}

void TTestForm::addQuestion(EditSession::Place place) {
    switch (m_session->addQuestion(place)) {
        case EditSession::Added::FirstQuestion:
            setCurrentLabel();
            m_picture->states().questionsExist(true);
            return;
        case EditSession::Added::TestFull:
            refuseFullTest();
            return;
        case EditSession::Added::Added:
            // Inserted, the new question keeps the current number.
            if (place == EditSession::Place::AtEnd) setCurrentLabel();
            clearEditor();
            RadioGroup1->setItemIndex(-1);
            setCountLabel();
            return;
    }
}

void TTestForm::clearEditor() {
    // A picture still on its way belonged to the question these boxes held.
    m_picture->cancel();
    StText->clear();
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->clear();
}

bool TTestForm::leaveQuestion() { return m_unstored->leaveQuestion() != UnstoredWork::Leave::Stay; }

void TTestForm::revertQuestionOnScreen() {
    // A copy: selecting the stored answer below stores the boxes back into the slot.
    const Question q = m_session->document().table.slot(m_session->currentQuestion());
    StText->setAnsiText(q.question);
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->setAnsiText(q.answers[k - 1]);
    RadioGroup1->setItemIndex(q.rightAnswer - 1);
}

void TTestForm::SpeedButton3Click() { addQuestion(EditSession::Place::AtEnd); }

void TTestForm::SpeedButton7Click() { addQuestion(EditSession::Place::AtCurrent); }

void TTestForm::SpeedButton5Click() {
    const int current = m_session->currentQuestion();
    if (!m_session->deleteQuestion()) return;
    setCountLabel();
    if (m_session->currentQuestion() != current) setCurrentLabel();
    ShowQuestion(ShowVariant::Delete);
    if (m_session->questionCount() == 0) {
        m_picture->states().questionsExist(false);
        clearEditor();
    }
}

void TTestForm::SpeedButton6Click() { m_picture->attach(OpenPictureDialog); }

void TTestForm::SpeedButton4Click() { m_picture->remove(); }

void TTestForm::chooseRightAnswer(int item) {
    // Tab passes over the radio group while no item is selected, so a key clicks the item,
    // with the focus as a click gives it, and its rule (a new selection stores the question).
    QAbstractButton* button = RadioGroup1->button(item);
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

void TTestForm::showTakenOverTest(const QString& title) {
    setSettingTexts(TextsOfSettings(m_session->document().settings));
    showNewQuestions();
    Label6->setText(title);
}

void TTestForm::showRestoredState() {
    setSettingTexts(TextsOfSettings(m_session->document().settings));
    setCountLabel();
    setCurrentLabel();
    m_picture->states().questionsExist(m_session->questionCount() > 0);
    // As going back to it: "Удалить рисунок" follows whether the question names a picture.
    ShowQuestion(ShowVariant::Previous);
}

void TTestForm::showNewQuestions() {
    setCountLabel();
    setCurrentLabel();
    m_picture->states().questionsExist(true);
    ShowQuestion(ShowVariant::Open);
}

}  // namespace vopralis
