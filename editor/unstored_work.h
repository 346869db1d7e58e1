#pragma once

// The teacher's work that is not yet in the test or in a file: the question on screen that
// differs from its slot (or text typed before the test has a question), and a modified test.
// Before a command leaves either behind, it asks; a mark beside "Вопрос: N" shows an
// unstored question while it lasts.

#include <QObject>
#include <functional>

class QLabel;
class QTimer;
class QWidget;

namespace vopralis {

class EditSession;

class UnstoredWork : public QObject {
    Q_OBJECT
public:
    // `storeOnScreen` stores the question on screen as "Запомнить вопрос" does (into an
    // empty test as its question 1); `save` saves the test as "Сохранить" does and tells
    // whether it did. `questionLabel` is "Вопрос: N", beside which the mark stands.
    UnstoredWork(QWidget* window, EditSession& session, QLabel* questionLabel,
                 std::function<void()> storeOnScreen, std::function<bool()> save);

    enum class Leave { Unchanged, Stored, Discarded, Stay };
    // Before another question is shown: asks about the question on screen when it is not
    // stored. Yes stores it, No leaves it behind (one step of the history), Cancel stays.
    Leave leaveQuestion();
    // Before the test is replaced (a new test, another file, a recovery copy): asks about the
    // question on screen, then whether to save a modified test. False: stay.
    bool leaveTest();
    // The question a command that writes the test asks first; false on Cancel.
    bool storeBeforeWriting();

    // Where the mark stands; after every change of the layout.
    void placeMark();

private:
    bool askingWanted();
    void updateMark();

    QWidget* m_window;
    EditSession& m_session;
    QLabel* m_questionLabel;
    QLabel* m_mark;
    QTimer* m_markUpdate;
    std::function<void()> m_storeOnScreen;
    std::function<bool()> m_save;
    bool m_storeWithoutAsking = false;  // "Запоминать без вопроса до закрытия программы"
};

}  // namespace vopralis
