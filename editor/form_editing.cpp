// Showing the current question, copying the editor back into it, and the tool-bar commands.

#include <QFileInfo>
#include <QLabel>

#include "editor/form.h"
#include "core/ansi.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "pictures/background_picture_loader.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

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
    Label1->setText(QStringLiteral("Всего вопросов: %1").arg(m_doc.QuestionCount));
}

void TTestForm::setCurrentLabel() {
    Label2->setText(QStringLiteral("Вопрос: %1").arg(m_doc.CurrentQuestion));
}

void TTestForm::copyScreenInto(Question& q) const {
    q.question = StText->ansiText();
    for (int k = 1; k <= AnswersPerQuestion; ++k) q.answers[k - 1] = answerBox(k)->ansiText();
    q.rightAnswer = RadioGroup1->itemIndex() + 1;
}

void TTestForm::StoreQuestion() {
    Question* q = m_doc.table.mutableSlot(m_doc.CurrentQuestion);
    if (!q) return;  // no question is current
    copyScreenInto(*q);
}

void TTestForm::RadioGroup1Click() {
    StoreQuestion();
    m_doc.Modified = true;
}

void TTestForm::ShowQuestion(ShowVariant variant) {
    // A copy: selecting the stored answer below stores the boxes back into the slot.
    const Question q = m_doc.table.slot(m_doc.CurrentQuestion);
    StText->setAnsiText(q.question);
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->setAnsiText(q.answers[k - 1]);
    RadioGroup1->setItemIndex(q.rightAnswer - 1);
    Image1->hide();
    m_pictures->cancel();
    // A name with a folder in it would reach outside the pictures folder: it counts as no
    // picture, as a name under four characters does.
    if (!IsShowablePictureName(q.picture)) {
        if (variant == ShowVariant::Next || variant == ShowVariant::Previous)
            SpeedButton4->setEnabled(false);
        return;
    }
    if (variant == ShowVariant::Previous || variant == ShowVariant::Open)
        SpeedButton4->setEnabled(true);
    // The box stays hidden until its picture is there: a picture that cannot be read, or
    // not within the helper's time, is never shown.
    m_pictures->load(PicturePath(m_doc.ExeDir, q.picture), kShownPictureSide,
                     [this, variant](const PictureResult& picture) {
                         if (!picture.ok()) return;
                         Image1->setPicture(picture.image);
                         Image1->show();
                         if (variant == ShowVariant::Next) SpeedButton4->setEnabled(true);
                     });
}

void TTestForm::SpeedButton1Click() {
    if (m_doc.CurrentQuestion <= 1) return;
    --m_doc.CurrentQuestion;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Previous);
}

void TTestForm::SpeedButton2Click() {
    if (m_doc.CurrentQuestion >= m_doc.QuestionCount) return;
    ++m_doc.CurrentQuestion;
    setCurrentLabel();
    ShowQuestion(ShowVariant::Next);
}

void TTestForm::startFirstQuestion() {
    // What the boxes hold becomes question 1 once it is stored.
    StartFirstQuestion(m_doc);
    setCurrentLabel();
    SpeedButton6->setEnabled(true);
}

bool TTestForm::refuseFullTest() {
    if (HasRoomForQuestion(m_doc)) return false;
    showError(QStringLiteral("В тесте уже %1 вопросов, больше добавить нельзя.").arg(MaxQuestions));
    return true;
}

void TTestForm::showNewQuestion() {
    clearEditor();
    RadioGroup1->setItemIndex(-1);
    setCountLabel();
    m_doc.Modified = true;
}

void TTestForm::clearEditor() {
    // A picture still on its way belonged to the question these boxes held.
    m_pictures->cancel();
    StText->clear();
    for (int k = 1; k <= AnswersPerQuestion; ++k) answerBox(k)->clear();
}

void TTestForm::SpeedButton3Click() {
    if (m_doc.QuestionCount == 0) {
        startFirstQuestion();
        return;
    }
    if (refuseFullTest()) return;
    StoreQuestion();
    AppendQuestion(m_doc);
    setCurrentLabel();
    showNewQuestion();
}

void TTestForm::SpeedButton7Click() {
    if (m_doc.QuestionCount == 0) {
        startFirstQuestion();
        return;
    }
    if (refuseFullTest()) return;
    StoreQuestion();
    // The new question takes the current position; its slot keeps a copy of the old one
    // until the boxes are stored.
    InsertQuestion(m_doc);
    showNewQuestion();
}

void TTestForm::SpeedButton5Click() {
    const int current = m_doc.CurrentQuestion;
    if (!DeleteCurrentQuestion(m_doc)) return;
    setCountLabel();
    if (m_doc.CurrentQuestion != current) setCurrentLabel();
    ShowQuestion(ShowVariant::Delete);
    if (m_doc.QuestionCount == 0) {
        SpeedButton6->setEnabled(false);
        clearEditor();
    }
    m_doc.Modified = true;
}

void TTestForm::SpeedButton6Click() {
    Image1->show();
    SpeedButton4->setEnabled(true);
    OpenPictureDialog->setInitialDir(PicturesFolder(m_doc.ExeDir));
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
        if (Question* q = m_doc.table.mutableSlot(m_doc.CurrentQuestion)) q->picture = name;
        Image1->show();
        m_doc.Modified = true;
        emit commandFinished();  // also when it comes after the command, for the windows beside
    });
}

void TTestForm::SpeedButton4Click() {
    m_pictures->cancel();
    SpeedButton4->setEnabled(false);
    if (Question* q = m_doc.table.mutableSlot(m_doc.CurrentQuestion)) q->picture.clear();
    Image1->hide();
    m_doc.Modified = true;
}

}  // namespace vopralis
