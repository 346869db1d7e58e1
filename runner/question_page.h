#pragma once

#include <QWidget>
#include <array>

#include "document/question_table.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vopralis {

class BackgroundPictureLoader;

// One question of an attempt: "Вопрос K из M", the time left, the text, the picture when
// it is there, the answers that have text (one to choose), "Ответить", "Пропустить" and
// "Закончить тест". Nothing on it tells which answer is right.
class QuestionPage : public QWidget {
    Q_OBJECT
public:
    explicit QuestionPage(QWidget* parent = nullptr);

    // Shows question `q` as the K-th of M; the picture `picturePath` (empty for none) comes
    // when the picture helper has it, the page meanwhile working on.
    void showQuestion(const Question& q, int k, int m, const QString& picturePath, bool canSkip);
    void showTimeLeft(int secondsLeft);
    // The line under the buttons that says a result could not be written; empty hides it.
    void showNotice(const QString& text);
    void dropPicture();

signals:
    void answered(int chosen);
    void skipped();
    void finishRequested();

private:
    QLabel* m_number;
    QLabel* m_time;
    QLabel* m_text;
    QLabel* m_picture;
    std::array<QRadioButton*, AnswersPerQuestion> m_answers{};
    QButtonGroup* m_group;
    QPushButton* m_answer;
    QPushButton* m_skip;
    QPushButton* m_finish;
    QLabel* m_notice;
    BackgroundPictureLoader* m_loader;
};

// "Осталось времени: MM:SS", or that there is no limit (secondsLeft below 0).
QString TimeLeftText(int secondsLeft);

}  // namespace vopralis
