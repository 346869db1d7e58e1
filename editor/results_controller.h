#pragma once

// "Результаты тестирования..." in "Сервис": the window of the pupils' attempts, read from the
// results folder beside the tests ("Results" beside "Answer") or one the teacher chooses.

#include <QObject>

namespace vopralis {

class ResultsWindow;
class TTestForm;

class ResultsController : public QObject {
    Q_OBJECT
public:
    explicit ResultsController(TTestForm& form);

private:
    void openWindow();

    TTestForm& m_form;
    ResultsWindow* m_window = nullptr;  // made at the first use
};

}  // namespace vopralis
