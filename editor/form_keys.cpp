// Keys for the tool-bar commands and the designed menu commands. A key does exactly what a
// click does: it clicks the button (which does nothing while the button is disabled) or
// triggers the menu item. The designed menus show no keys; the help file lists them.
// "Создать новый тест" and "Выход" get none, so that no slip of a finger starts them.

#include <QAction>
#include <QRadioButton>
#include <functional>

#include "editor/form.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

struct Key {
    const char* name;
    QKeySequence key;
    std::function<void()> run;
};

}  // namespace

void TTestForm::createKeys() {
    // The buttons do not exist yet when the menu is made; each key finds its button when
    // it is pressed.
    auto click = [this](SpeedButton* TTestForm::*button) {
        return [this, button] {
            if (SpeedButton* b = this->*button) b->click();
        };
    };
    auto trigger = [this](QAction* TTestForm::*item) {
        return [this, item] {
            if (QAction* a = this->*item) a->trigger();
        };
    };
    const Key keys[] = {
        {"KeyPreviousQuestion", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
         click(&TTestForm::SpeedButton1)},
        {"KeyNextQuestion", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
         click(&TTestForm::SpeedButton2)},
        {"KeyNewQuestion", QKeySequence(Qt::CTRL | Qt::Key_N), click(&TTestForm::SpeedButton3)},
        {"KeyInsertQuestion", QKeySequence(Qt::CTRL | Qt::Key_I), click(&TTestForm::SpeedButton7)},
        // Deleting cannot be undone: a chord of three keys, not one beside a common one.
        {"KeyDeleteQuestion", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
         click(&TTestForm::SpeedButton5)},
        {"KeyAttachPicture", QKeySequence(Qt::CTRL | Qt::Key_R), click(&TTestForm::SpeedButton6)},
        {"KeyRemovePicture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
         click(&TTestForm::SpeedButton4)},
        {"KeyOpenTest", QKeySequence(Qt::CTRL | Qt::Key_O), trigger(&TTestForm::mnuOpTest)},
        {"KeySaveTest", QKeySequence(Qt::CTRL | Qt::Key_S), trigger(&TTestForm::mnuSave)},
        {"KeySaveQuestionList", QKeySequence(Qt::CTRL | Qt::Key_L), trigger(&TTestForm::N2)},
    };
    for (const Key& k : keys) addKey(QString::fromLatin1(k.name), k.key, k.run);
    // The correct answer: Tab passes over the radio group while no item is selected, so
    // Ctrl+1..Ctrl+5 click item 1..5, with the focus as a click gives it, and its rule
    // (a new selection stores the question).
    for (int item = 0; item < AnswersPerQuestion; ++item) {
        addKey(QStringLiteral("KeyRightAnswer%1").arg(item + 1),
               QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + item)), [this, item] {
                   QAbstractButton* button = RadioGroup1->button(item);
                   button->setFocus(Qt::MouseFocusReason);
                   button->click();
               });
    }
}

void TTestForm::addKey(const QString& name, const QKeySequence& key,
                       const std::function<void()>& run) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
}

}  // namespace vopralis
