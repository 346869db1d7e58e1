#pragma once

#include <QWidget>
#include <optional>

#include "runner/attempt_run.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vopralis {

// The start window "Тестирование": the tests by title, the pupil's name and class (both
// needed), what the chosen test asks and for how long, the warnings about its grades, and
// "Начать".
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    // The tests of the folder `answerFolder`, or the one file `testFile` when it is given.
    void listTests(const QString& answerFolder, const QString& testFile);
    // Empties the pupil's fields for the next pupil.
    void clearPupil();

    // The chosen test as read, while it is readable. It is read off the window's thread, so
    // that a test folder of a network never holds the window.
    const std::optional<TestToRun>& chosenTest() const { return m_test; }
    QString pupilName() const;
    QString pupilClass() const;

signals:
    void startRequested();

private:
    void chooseTest();
    void showTest(quint64 request, std::optional<TestToRun> test, const TestFileError& error);
    void updateStart();

    QListWidget* m_tests;
    QLineEdit* m_name;
    QLineEdit* m_class;
    QLabel* m_info;
    QLabel* m_warnings;
    QPushButton* m_start;
    std::optional<TestToRun> m_test;
    // The read of the test chosen last; a read of one chosen before is dropped.
    quint64 m_request = 0;
};

// What the start window says of a test's questions and time.
QString QuestionCountText(int questionCount, int askCount);
QString TimeLimitText(int testTime);
// The checker's warnings about grades that make no sense, one a line; empty when none.
QString GradeWarnings(const TestSettings& settings);

}  // namespace vopralis
