// Showing the current question, the draft the boxes hold, and the tool-bar commands.

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/ansi.h"
#include "editor/form.h"
#include "pictures/background_picture_loader.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"

namespace vopralis {

namespace {

// The picture box stretches its picture: a larger raster would only cost memory and time.
constexpr int kShownPictureSide = 2048;

}  // namespace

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

PlainTextBox* TTestForm::answerBox(int k) const {
    PlainTextBox* const boxes[] = {StText1, StText2, StText3, StText4, StText5};
    return (k >= 1 && k <= AnswersPerQuestion) ? boxes[k - 1] : nullptr;
}

void TTestForm::RadioGroup1Click() {
    // Also when a question shown selects its stored answer: the boxes, just filled from
    // the slot, are stored back and the test counts as modified, as it always has.
    m_session->answerChosen();
}

void TTestForm::ShowQuestion(ShowVariant variant) {
    const TestDocument& doc = m_session->document();
    // A copy: selecting the stored answer below stores the boxes back into the slot.
    const Question q = doc.table.slot(doc.CurrentQuestion);
    StText->setAnsiText(q.question);
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->setAnsiText(q.answers[k - 1]);
    RadioGroup1->setItemIndex(q.rightAnswer - 1);
    Image1->hide();
    m_pictures->cancel();
    // A name with a folder in it would reach outside the pictures folder: it counts as no
    // picture, as a name under four characters does.
    const bool namesPicture = IsShowablePictureName(q.picture);
    m_pictureStates->questionShown(variant, namesPicture);
    if (!namesPicture) return;
    // The box stays hidden until its picture is there: a picture that cannot be read, or
    // not within the helper's time, is never shown.
    m_pictures->load(PicturePath(doc.ExeDir, q.picture), kShownPictureSide,
                     [this, variant](const PictureResult& picture) {
                         if (!picture.ok()) return;
                         Image1->setPicture(picture.image);
                         Image1->show();
                         m_pictureStates->pictureShown(variant);
                     });
}

void TTestForm::SpeedButton1Click() {
    if (!m_session->goPrevious()) return;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Previous);
}

void TTestForm::SpeedButton2Click() {
    if (!m_session->goNext()) return;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Next);
}

void TTestForm::showQuestionNumber(int n) {
    // The question already shown stays as it is, edits on screen included.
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
            m_pictureStates->questionsExist(true);
            return;
        case EditSession::Added::TestFull:
            refuseFullTest();
            return;
        case EditSession::Added::Added:
            // Inserted, the new question keeps the current number.
            if (place == EditSession::Place::AtEnd) setCurrentLabel();
            showNewQuestion();
            return;
    }
}

void TTestForm::showNewQuestion() {
    clearEditor();
    RadioGroup1->setItemIndex(-1);
    setCountLabel();
}

void TTestForm::clearEditor() {
    // A picture still on its way belonged to the question these boxes held.
    m_pictures->cancel();
    StText->clear();
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->clear();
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
        m_pictureStates->questionsExist(false);
        clearEditor();
    }
}

void TTestForm::SpeedButton6Click() {
    Image1->show();
    m_pictureStates->attaching();
    OpenPictureDialog->setInitialDir(m_session->picturesFolder());
    if (!OpenPictureDialog->Execute(this)) return;
    const QString path = OpenPictureDialog->fileName();
    // Only the name is stored, as Windows-1251 bytes; one the code page cannot hold would
    // be stored as another name, so it is refused.
    const std::optional<QByteArray> name = ToAnsi(QFileInfo(path).fileName());
    if (!name) {
        showError(QStringLiteral("Имя файла «%1» содержит символы, которые нельзя сохранить в "
                                 "файле теста. Переименуйте файл рисунка.")
                      .arg(QFileInfo(path).fileName()));
        return;
    }
    // Taken when it is there; showing or clearing another question first drops it.
    m_pictures->load(path, kShownPictureSide, [this, name = *name](const PictureResult& picture) {
        if (!picture.ok()) {
            ReportError(this, picture.error);
            return;
        }
        Image1->setPicture(picture.image);
        m_session->setPicture(name);
        Image1->show();
    });
}

void TTestForm::SpeedButton4Click() {
    m_pictures->cancel();
    m_pictureStates->removed();
    m_session->removePicture();
    Image1->hide();
}

void TTestForm::chooseRightAnswer(int item) {
    // Tab passes over the radio group while no item is selected, so a key clicks the item,
    // with the focus as a click gives it, and its rule (a new selection stores the question).
    QAbstractButton* button = RadioGroup1->button(item);
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

void TTestForm::showTakenOverTest(const QString& title) {
    setSettingTexts(TextsOfSettings(m_session->document().settings));
    setCountLabel();
    setCurrentLabel();
    m_pictureStates->questionsExist(true);
    ShowQuestion(ShowVariant::Open);
    Label6->setText(title);
}

void TTestForm::showAppendedQuestions() {
    setCountLabel();
    setCurrentLabel();
    m_pictureStates->questionsExist(true);
    ShowQuestion(ShowVariant::Open);
}

}  // namespace vopralis
