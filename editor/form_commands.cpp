// The window's commands as actions, from one table: the designed menus, the tool bar and the
// keys share them. The designed menus show no keys; the help file lists them. "Создать новый
// тест" and "Выход" get none, so that no slip of a finger starts them.

#include "editor/command_table.h"
#include "editor/form.h"
#include "editor/glyphs.h"

namespace vopralis {

void TTestForm::createCommands() {
    struct Command {
        CommandRow row;
        QAction** action;
        void (TTestForm::*run)();
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto menu = [](const char* name, const char* text, QList<QKeySequence> keys = {}) {
        // The designed menus show no keys.
        return CommandRow{name, QString::fromUtf8(text), std::move(keys), false};
    };
    const auto tool = [](const char* name, const char* text, QKeySequence key, QIcon glyph) {
        return CommandRow{name, QString::fromUtf8(text), {key}, true, false, std::move(glyph)};
    };
    const Command commands[] = {
        {menu("mnuNew", "Создать новый тест"), &mnuNew, &TTestForm::mnuNewClick},
        {menu("mnuOpTest", "Открыть файл ", {ctrl(Qt::Key_O)}), &mnuOpTest,
         &TTestForm::mnuOpTestClick},
        // "Сохранить" is the one item added to the designed menu, before "Сохранить как...".
        {menu("mnuSaveTest", "Сохранить", {ctrl(Qt::Key_S)}), &mnuSaveTest,
         &TTestForm::mnuSaveTestClick},
        {menu("mnuSave", "Сохранить как...", {Qt::CTRL | Qt::SHIFT | Qt::Key_S}), &mnuSave,
         &TTestForm::mnuSaveClick},
        {menu("N2", "Сохранить вопросы", {ctrl(Qt::Key_L)}), &N2, &TTestForm::N2Click},
        {menu("mnuExit", "Выход"), &mnuExit, &TTestForm::mnuExitClick},
        // Help is the one designed item that shows its key, as every program's F1.
        {{"mnuHelp", QStringLiteral("Как пользоваться программой"), {Qt::Key_F1}, true, true},
         &mnuHelp,
         &TTestForm::mnuClick},
        {menu("mnuAbout", "О программе"), &mnuAbout, &TTestForm::mnuAboutClick},
        // Shown as Ctrl+Enter; the Return key of the main keys does the same.
        {{"mnuStoreQuestion",
          QStringLiteral("Запомнить вопрос"),
          {ctrl(Qt::Key_Enter), ctrl(Qt::Key_Return)}},
         &mnuStoreQuestion,
         &TTestForm::mnuStoreQuestionClick},
        // The tool bar's, in the order of its buttons.
        {tool("PreviousQuestion", "Предыдущий вопрос", ctrl(Qt::Key_PageUp), glyphs::Previous()),
         &m_toolCommands[0], &TTestForm::SpeedButton1Click},
        {tool("NextQuestion", "Следующий вопрос", ctrl(Qt::Key_PageDown), glyphs::Next()),
         &m_toolCommands[1], &TTestForm::SpeedButton2Click},
        {tool("NewQuestion", "Новый вопрос", ctrl(Qt::Key_N), glyphs::NewQuestion()),
         &m_toolCommands[2], &TTestForm::SpeedButton3Click},
        {tool("InsertQuestion", "Вставить вопрос", ctrl(Qt::Key_I), glyphs::InsertQuestion()),
         &m_toolCommands[3], &TTestForm::SpeedButton7Click},
        // Deleting takes a whole question away: a chord of three keys, not one beside a
        // common one.
        {tool("DeleteQuestion", "Удалить вопрос", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,
              glyphs::DeleteQuestion()),
         &m_toolCommands[4], &TTestForm::SpeedButton5Click},
        {tool("AttachPicture", "Рисунок к вопросу", ctrl(Qt::Key_R), glyphs::AttachPicture()),
         &m_toolCommands[5], &TTestForm::SpeedButton6Click},
        {tool("RemovePicture", "Удалить рисунок", Qt::CTRL | Qt::SHIFT | Qt::Key_R,
              glyphs::RemovePicture()),
         &m_toolCommands[6], &TTestForm::SpeedButton4Click},
    };
    for (const Command& c : commands)
        *c.action = MakeCommand(this, c.row, [this, run = c.run] { (this->*run)(); });

    // The correct answer: Ctrl+1..Ctrl+5 choose answer 1..5.
    for (int item = 0; item < AnswersPerQuestion; ++item) {
        const QByteArray name = "KeyRightAnswer" + QByteArray::number(item + 1);
        MakeCommand(this, {name.constData(), QString(), {ctrl(Qt::Key(Qt::Key_1 + item))}},
                    [this, item] { chooseRightAnswer(item); });
    }
}

}  // namespace vopralis
