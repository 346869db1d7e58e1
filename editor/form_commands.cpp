// The window's commands as actions, from one table: the designed menus, the tool bar and the
// keys share them. The designed menus show no keys; the help file lists them. "Создать новый
// тест" and "Выход" get none, so that no slip of a finger starts them.

#include <QAction>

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
    const Command commands[] = {
        {{"mnuNew", QStringLiteral("Создать новый тест")}, &mnuNew, &TTestForm::mnuNewClick},
        {{"mnuOpTest", QStringLiteral("Открыть файл "), {ctrl(Qt::Key_O)}, false},
         &mnuOpTest,
         &TTestForm::mnuOpTestClick},
        {{"mnuSave", QStringLiteral("Сохранить как..."), {ctrl(Qt::Key_S)}, false},
         &mnuSave,
         &TTestForm::mnuSaveClick},
        {{"N2", QStringLiteral("Сохранить вопросы"), {ctrl(Qt::Key_L)}, false},
         &N2,
         &TTestForm::N2Click},
        {{"mnuExit", QStringLiteral("Выход")}, &mnuExit, &TTestForm::mnuExitClick},
        {{"mnuHelp", QStringLiteral("Как пользоваться программой"), {Qt::Key_F1}, true, true},
         &mnuHelp,
         &TTestForm::mnuClick},
        {{"mnuAbout", QStringLiteral("О программе")}, &mnuAbout, &TTestForm::mnuAboutClick},
        // Shown as Ctrl+Enter; the Return key of the main keys does the same.
        {{"mnuStoreQuestion",
          QStringLiteral("Запомнить вопрос"),
          {ctrl(Qt::Key_Enter), ctrl(Qt::Key_Return)}},
         &mnuStoreQuestion,
         &TTestForm::mnuStoreQuestionClick},
        // The tool bar's, in the order of its buttons.
        {{"PreviousQuestion",
          QStringLiteral("Предыдущий вопрос"),
          {ctrl(Qt::Key_PageUp)},
          true,
          false,
          glyphs::Previous()},
         &m_toolCommands[0],
         &TTestForm::SpeedButton1Click},
        {{"NextQuestion",
          QStringLiteral("Следующий вопрос"),
          {ctrl(Qt::Key_PageDown)},
          true,
          false,
          glyphs::Next()},
         &m_toolCommands[1],
         &TTestForm::SpeedButton2Click},
        {{"NewQuestion",
          QStringLiteral("Новый вопрос"),
          {ctrl(Qt::Key_N)},
          true,
          false,
          glyphs::NewQuestion()},
         &m_toolCommands[2],
         &TTestForm::SpeedButton3Click},
        {{"InsertQuestion",
          QStringLiteral("Вставить вопрос"),
          {ctrl(Qt::Key_I)},
          true,
          false,
          glyphs::InsertQuestion()},
         &m_toolCommands[3],
         &TTestForm::SpeedButton7Click},
        // Deleting cannot be undone: a chord of three keys, not one beside a common one.
        {{"DeleteQuestion",
          QStringLiteral("Удалить вопрос"),
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
          true,
          false,
          glyphs::DeleteQuestion()},
         &m_toolCommands[4],
         &TTestForm::SpeedButton5Click},
        {{"AttachPicture",
          QStringLiteral("Рисунок к вопросу"),
          {ctrl(Qt::Key_R)},
          true,
          false,
          glyphs::AttachPicture()},
         &m_toolCommands[5],
         &TTestForm::SpeedButton6Click},
        {{"RemovePicture",
          QStringLiteral("Удалить рисунок"),
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
          true,
          false,
          glyphs::RemovePicture()},
         &m_toolCommands[6],
         &TTestForm::SpeedButton4Click},
    };
    for (const Command& c : commands)
        *c.action = MakeCommand(this, c.row, [this, run = c.run] { (this->*run)(); });
    m_pictureStates = std::make_unique<PictureCommandStates>(m_toolCommands[5], m_toolCommands[6]);

    // The correct answer: Ctrl+1..Ctrl+5 choose answer 1..5.
    for (int item = 0; item < AnswersPerQuestion; ++item) {
        const QByteArray name = "KeyRightAnswer" + QByteArray::number(item + 1);
        MakeCommand(this, {name.constData(), QString(), {ctrl(Qt::Key(Qt::Key_1 + item))}},
                    [this, item] { chooseRightAnswer(item); });
    }
}

}  // namespace vopralis
