#pragma once

// The editor window: the program's one main window, a thin shell over the editing session.
// It shows the session's test in the designed controls and runs the designed commands, one
// file a concern (editor/README.md); each capability of "Сервис" is an object of its own.

#include <QList>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

#include "editor/designed_controls.h"
#include "editor/picture_command_states.h"  // ShowVariant
#include "session/edit_session.h"
#include "session/setting_texts.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace vopralis {

class FileDialog;
class FormSurface;
class ImageBox;
class PlainTextBox;
class QuestionPicture;
class RadioGroup;
class SpeedButton;
class ToolBar;
class UnstoredWork;
class WorkAreaFit;

class TTestForm : public QMainWindow, private DraftView, private DesignedControls {
    Q_OBJECT
public:
    // exeDir: the folder of Answer/ and Picture/, ending in a separator; empty means the
    // program's own (ProgramDataFolder: beside the program, or in the documents once installed).
    explicit TTestForm(const QString& exeDir = {}, QWidget* parent = nullptr);
    ~TTestForm() override;

    EditSession& session() { return *m_session; }
    const EditSession& session() const { return *m_session; }
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }

    // Brings the window to the front, restored when minimised (asked by a second start).
    void bringToFront();
    // Opens a test file as "Открыть файл " does once its dialog has given the name (a file
    // named on the command line or by a second start); false when it was not opened.
    bool openTestFile(const QString& fileName);

    // What the capabilities of "Сервис" use of the window.
    QMenu* serviceMenu() const { return mnuService; }
    // A note beside the menus (empty text hides it); `detail` is read out by screen readers.
    void showNotice(const QString& text, const QString& detail = {});
    // Asks whether to store the question on screen when it differs from its slot; stores it
    // on Yes. False on Cancel: the command about to write the test writes nothing. Every
    // command that writes the table to a file asks this first.
    bool confirmUnstoredQuestion();
    // Asks, default No, before a file that reads as a test is replaced by something else
    // (`replacement` ends the question: "Заменить его списком вопросов?"). True when nothing
    // would be lost or the teacher said Yes.
    bool confirmReplacingTest(const QString& fileName, const QString& replacement);
    // The settings typed in the fields, as a save takes them; nothing, after telling the
    // teacher, when a field is empty or not a number.
    std::optional<TestSettings> settingsForWriting();
    // Before another question is shown: asks about the question on screen when it is not
    // stored; false when the teacher stays. `leaveTest` also asks to save a modified test,
    // before the test is replaced.
    bool leaveQuestion();
    bool leaveTest();
    // The question on screen as stored again, after the teacher chose not to store it.
    void revertQuestionOnScreen();
    // Tells the teacher, and gives true, when the test has no room for another question.
    bool refuseFullTest();
    // Shows question n (1..QuestionCount) as Next and Previous do; nothing is stored.
    void showQuestionNumber(int n);
    // The question box and the five answer boxes.
    QList<QPlainTextEdit*> questionBoxes() const;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The draft as the boxes, the fields and the title show it.
    void copyQuestionInto(Question& q) const override;
    bool holdsText() const override;
    SettingTexts settingTexts() const override;
    QString title() const override;

    // Set-up, layout and scaling (form_layout.cpp, form_commands.cpp, form_service.cpp).
    void createControls();
    void createCommands();
    void createMenu();
    void createServiceMenu();
    void createDialogs();
    void followSession();
    void FormCreate();
    void FormResize();
    void FormPaint();
    void ScreenSize();

    // The question on screen and the tool-bar commands (form_editing.cpp).
    void ShowQuestion(ShowVariant variant);
    void showTakenOverTest(const QString& title);
    void showRestoredState();
    void showNewQuestions();  // the first of questions opened, restored or imported
    void setCountLabel();
    void setCurrentLabel();
    void clearEditor();
    void addQuestion(EditSession::Place place);
    void RadioGroup1Click();
    void SpeedButton1Click();  // previous question
    void SpeedButton2Click();  // next question
    void SpeedButton3Click();  // new question
    void SpeedButton7Click();  // insert question
    void SpeedButton5Click();  // delete question
    void SpeedButton6Click();  // attach a picture
    void SpeedButton4Click();  // remove the picture
    void chooseRightAnswer(int item);

    // The designed menus' commands and "Запомнить вопрос".
    void mnuNewClick();
    void mnuOpTestClick();
    bool readTestFile(const QString& fileName);
    void mnuSaveTestClick();  // "Сохранить"
    void mnuSaveClick();      // "Сохранить как..."
    bool saveTest();
    bool saveTestAs();
    bool writeTest(const QString& fileName);
    void N2Click();
    void mnuExitClick();
    bool FormCloseQuery();
    void requestTermination();
    void mnuClick();
    void mnuAboutClick();
    void mnuStoreQuestionClick();
    void showError(const QString& text);

    EditSession* m_session = nullptr;
    FormSurface* m_surface = nullptr;
    QuestionPicture* m_picture = nullptr;
    UnstoredWork* m_unstored = nullptr;  // the picture box's
    WorkAreaFit* m_workArea = nullptr;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    bool m_created = false;
    bool m_firstPaintPrepared = false;
    bool m_terminating = false;

    QLabel* LbNotice = nullptr;  // beside the menus, made with the first note

    // The menus and the commands.
    QMenu* N1 = nullptr;
    QMenu* mnuService = nullptr;  // "Сервис", between the designed menus
    QMenu* mnu = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpTest = nullptr;
    QAction* mnuSaveTest = nullptr;
    QAction* mnuSave = nullptr;
    QAction* N2 = nullptr;
    QAction* N6 = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuStoreQuestion = nullptr;
    // The tool-bar commands, in the order of SpeedButton1..7.
    std::array<QAction*, 7> m_toolCommands{};

    FileDialog* OpenDialog = nullptr;
    FileDialog* SaveDialog = nullptr;
    FileDialog* SaveDialog1 = nullptr;
    FileDialog* OpenPictureDialog = nullptr;
};

}  // namespace vopralis
