#pragma once

// "Список вопросов" (F8) in "Сервис": a window beside the editor, kept for the run, with one
// row a question (its number, the first line of its text, the correct answer, a picture mark,
// the checker's worst finding). The current question is selected and follows the editor; a
// click or Enter shows a question, asking first about a changed one as Next does. Rows are
// dragged to a new place; "Переместить вопрос выше" (Alt+Shift+Up) and "ниже"
// (Alt+Shift+Down) move the selected questions (without the window: the current one),
// "Копировать вопрос" (Ctrl+Shift+D) puts a copy after the current question, and Delete in
// the list removes the selected questions. Each command is one step of "Отменить".

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QTableView;
class QWidget;

namespace vopralis {

class PictureProbe;
class QuestionOverviewModel;
class TTestForm;

class OverviewController : public QObject {
    Q_OBJECT
public:
    explicit OverviewController(TTestForm& form);
    ~OverviewController() override;

private:
    void makeWindow();
    void openWindow();
    // The questions the commands act on: those selected in the list while it shows, else
    // the current one.
    QList<int> chosenQuestions() const;
    void move(int step);
    void copyQuestion();
    void deleteChosen();
    void choose(int n);
    void selectCurrent();
    void select(const QList<int>& numbers);

    TTestForm& m_form;
    std::unique_ptr<PictureProbe> m_pictures;
    QWidget* m_window = nullptr;  // made when first opened
    QTableView* m_view = nullptr;
    QuestionOverviewModel* m_model = nullptr;
    QAction* m_open = nullptr;
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_delete = nullptr;
};

}  // namespace vopralis
