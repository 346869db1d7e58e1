#pragma once

// The editor window: the program's one main window. Its members are spread over one file a
// concern: layout and scaling, question editing, open and save, new test and closing, help.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "document/checker.h"
#include "document/edited_document.h"
#include "document/file_reader.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace vopralis {

class BackgroundPictureLoader;
class CheckWindow;
enum class ExchangeFormat;
class FileDialog;
class FormSurface;
class ImageBox;
class PlainTextBox;
class RadioGroup;
class RecoveryWriter;
class SpellingSupport;
class SpeedButton;
class ToolBar;

class TTestForm : public QMainWindow {
    Q_OBJECT
public:
    // exeDir: the program's folder, ending in a separator; empty means the folder of the
    // program file.
    explicit TTestForm(const QString& exeDir = {}, QWidget* parent = nullptr);
    ~TTestForm() override;

    TestDocument& document() { return m_doc; }
    const TestDocument& document() const { return m_doc; }
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }

    // Brings the window to the front, restored when minimised (asked by a second start).
    void bringToFront();

    // Layout, scaling and the window's own events.
    void FormCreate();
    void FormResize();
    void FormPaint();
    void ScreenSize();

    // Question display and editing.
    enum class ShowVariant { Next, Previous, Open, Delete };
    void ShowQuestion(ShowVariant variant);
    void StoreQuestion();
    // The question, answers and correct answer as the boxes and the radio group show them.
    void copyScreenInto(Question& q) const;
    void RadioGroup1Click();
    void SpeedButton1Click();  // previous question
    void SpeedButton2Click();  // next question
    void SpeedButton3Click();  // new question
    void SpeedButton7Click();  // insert question
    void SpeedButton5Click();  // delete question
    void SpeedButton6Click();  // attach a picture
    void SpeedButton4Click();  // remove the picture

    // Open and save.
    void mnuOpTestClick();
    void mnuSaveClick();
    void N2Click();

    // New test, exit and closing.
    void mnuNewClick();
    void mnuExitClick();
    bool FormCloseQuery();

    // Help.
    void mnuClick();
    void mnuAboutClick();

    // The test check in the menu "Сервис": opens the window "Проверка теста", or brings it
    // to the front.
    void mnuCheckClick();
    // The findings of the test as stored, with the settings as the fields give them, and
    // the finding that the question on screen differs from its slot.
    QList<Finding> checkFindings() const;
    // Shows question n (1..QuestionCount) as Next and Previous do; nothing is stored.
    void showQuestionNumber(int n);
    // "Проверить тест" in the menu "Сервис", and its window, made at the first check.
    QAction* mnuCheck = nullptr;
    CheckWindow* checkWindow = nullptr;
    // "Печать теста..." in the menu "Сервис": the print preview with key and variants.
    void mnuPrintTestClick();
    QAction* mnuPrintTest = nullptr;

    // The menu "Сервис".
    // Recovery copies: written before a command drops the test, and every two minutes while
    // it is modified; "Восстановить тест..." opens one as Open opens a file.
    void keepRecoveryCopy();
    void mnuRestoreClick();
    RecoveryWriter* recoveryWriter() const { return m_recovery; }
    // "Запомнить вопрос": stores the question on screen and marks the test modified.
    void mnuStoreQuestionClick();
    // Asks whether to store the question on screen when it differs from its slot; stores it
    // on Yes. False on Cancel: the command about to write the test writes nothing. Every
    // command that writes the table to a file asks this first.
    bool confirmUnstoredQuestion();
    // Asks, default No, before a file that reads as a test is replaced by something else
    // (`replacement` ends the question: "Заменить его списком вопросов?"). True when nothing
    // would be lost or the teacher said Yes.
    bool confirmReplacingTest(const QString& fileName, const QString& replacement);
    // Spelling in the question and answer boxes, on or off.
    void mnuSpellingClick();
    SpellingSupport* spelling() const { return m_spelling; }

    // The exchange with learning systems in the menu "Сервис". An export checks the test first
    // and lets the teacher leave out the questions with errors or stop; an import adds the
    // questions after the last one. A report window ends each.
    void mnuExportMoodleClick();
    void mnuExportGiftClick();
    void mnuExportAikenClick();
    void mnuImportClick();
    QAction* mnuExportMoodle = nullptr;
    QAction* mnuExportGift = nullptr;
    QAction* mnuExportAiken = nullptr;
    QAction* mnuImport = nullptr;
    std::array<FileDialog*, 3> ExportDialogs{};  // Moodle XML, GIFT, Aiken
    FileDialog* ImportDialog = nullptr;

    // The controls, under the names the rest of the program uses.
    ImageBox* Image1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N6 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnu = nullptr;
    QMenu* mnuService = nullptr;  // "Сервис", between the designed menus
    QLabel* Label1 = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuOpTest = nullptr;
    FileDialog* OpenDialog = nullptr;
    FileDialog* SaveDialog = nullptr;
    ToolBar* ToolBar1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuSave = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    FileDialog* OpenPictureDialog = nullptr;
    QLabel* LbNumAns = nullptr;
    QLabel* LbTime = nullptr;
    QLabel* LbBall4 = nullptr;
    QLabel* LbBall3 = nullptr;
    QLabel* LbBall2 = nullptr;
    QLineEdit* EdNumAns = nullptr;
    QLineEdit* EdTime = nullptr;
    QLineEdit* EdBall4 = nullptr;
    QLineEdit* EdBall3 = nullptr;
    QLineEdit* EdBall2 = nullptr;
    PlainTextBox* StText = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    QLineEdit* Label6 = nullptr;
    PlainTextBox* StText1 = nullptr;
    PlainTextBox* StText2 = nullptr;
    PlainTextBox* StText3 = nullptr;
    PlainTextBox* StText4 = nullptr;
    PlainTextBox* StText5 = nullptr;
    QAction* N2 = nullptr;
    FileDialog* SaveDialog1 = nullptr;
    // Items of "Сервис".
    QAction* mnuRestore = nullptr;
    QAction* mnuStoreQuestion = nullptr;
    QAction* mnuSpelling = nullptr;
    // A short note at the right of the menu bar: things the user should know, without a box.
    QLabel* LbNotice = nullptr;

    PlainTextBox* answerBox(int k) const;  // k = 1..5

signals:
    // After every command of the menus, the tool bar and the radio group: the test, or the
    // question shown, may have changed. Windows beside the editor refresh on it.
    void commandFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

public:
    void setVisible(bool visible) override;

private:
    // The check window's picture answers, kept between its refreshes.
    mutable std::shared_ptr<PictureProbe> m_checkPictures;
    std::function<void()> guarded(void (TTestForm::*handler)());
    void createControls();
    void prepareFirstPaint();
    void createMenu();
    void createServiceMenu();
    void addCheckItem();
    void addExchangeItems();
    void exportTo(ExchangeFormat format);
    void appendImported(const QList<Question>& questions);
    bool questionOnScreenDiffers() const;
    void addPrintItem();
    void createRecoveryItems();
    void createStoringItems();
    void createSpellingItems();
    void createKeys();
    void addKey(const QString& name, const QKeySequence& key, const std::function<void()>& run);
    // Shows a note beside the menus (empty text hides it); `detail` is read out by screen readers.
    void showNotice(const QString& text, const QString& detail = {});
    bool hasWorkToLose() const;
    TestDocument screenSnapshot() const;
    void createToolBar();
    void createDialogs();
    void setTabOrder();
    void fillWorkArea();
    void showError(const QString& text);
    void setCountLabel();
    void setCurrentLabel();
    void startFirstQuestion();
    void clearEditor();
    void showSettings();
    // A test read from a file becomes the one edited and shows its first question.
    void takeOverTest(TestFileContent&& test);
    void requestTermination();
    bool refuseFullTest();
    void showNewQuestion();
    std::array<QLineEdit*, SettingCount> settingFields() const;
    // The settings typed in the fields, as a save takes them; nothing, after telling the user,
    // when a field is empty or not a number.
    std::optional<TestSettings> settingsFromFields();
    // The settings typed in the fields where all five read as numbers; nothing otherwise,
    // without telling anyone.
    std::optional<TestSettings> typedSettings() const;
    void setSettingTexts(const std::array<QString, SettingCount>& texts);

    TestDocument m_doc;
    FormSurface* m_surface = nullptr;
    BackgroundPictureLoader* m_pictures = nullptr;  // the picture box's, one at a time
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    bool m_created = false;
    bool m_firstPaintPrepared = false;
    bool m_terminating = false;
    RecoveryWriter* m_recovery = nullptr;
    QTimer* m_recoveryTimer = nullptr;
    bool m_recoveryFailureShown = false;
    TestDocument m_lastCopy;  // what the last recovery copy holds, with its title
    QString m_lastCopyTitle;
    SpellingSupport* m_spelling = nullptr;
};

}  // namespace vopralis
