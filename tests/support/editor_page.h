#pragma once

// The editor window as a test sees it: its controls, menus, dialogs and helpers, found once by
// the object names the window gives them (the design's control names), so that no test
// reaches into the window's members. What is made later (the check window, the notice beside
// the menus) is looked up when asked for.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "document/edited_document.h"
#include "document/file_reader.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QPushButton;
class QTableView;

namespace vopralis {

class CheckWindow;
class FileDialog;
class ImageBox;
class PlainTextBox;
class RadioGroup;
class RecoveryWriter;
class SpellingSupport;
class SpeedButton;
class TTestForm;
class ToolBar;

namespace testing {

class EditorPage {
public:
    // Fails the running test (qFatal) when a control the design names is missing.
    explicit EditorPage(TTestForm& form);

    TTestForm& form;

    // The controls.
    ImageBox* Image1;
    RadioGroup* RadioGroup1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Label6;
    QLabel* LbUnstored;  // beside "Вопрос: N" while the question on screen is not stored
    QLabel* LbNumAns;
    QLabel* LbTime;
    QLabel* LbBall4;
    QLabel* LbBall3;
    QLabel* LbBall2;
    QLineEdit* EdNumAns;
    QLineEdit* EdTime;
    QLineEdit* EdBall4;
    QLineEdit* EdBall3;
    QLineEdit* EdBall2;
    PlainTextBox* StText;
    PlainTextBox* StText1;
    PlainTextBox* StText2;
    PlainTextBox* StText3;
    PlainTextBox* StText4;
    PlainTextBox* StText5;
    ToolBar* ToolBar1;
    SpeedButton* SpeedButton1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton3;
    SpeedButton* SpeedButton4;
    SpeedButton* SpeedButton5;
    SpeedButton* SpeedButton6;
    SpeedButton* SpeedButton7;
    PlainTextBox* answerBox(int k) const;  // k = 1..5

    // The menus and their items.
    QMenu* N1;
    QMenu* mnuService;
    QMenu* mnu;
    QAction* mnuNew;
    QAction* mnuOpTest;
    QAction* mnuSaveTest;  // "Сохранить"
    QAction* mnuSave;      // "Сохранить как..."
    QAction* N2;
    QAction* N6;
    QAction* mnuExit;
    QAction* mnuHelp;
    QAction* mnuAbout;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuCheck;
    QAction* mnuPrintTest;
    QAction* mnuExportMoodle;
    QAction* mnuExportGift;
    QAction* mnuExportAiken;
    QAction* mnuImport;
    QAction* mnuImportDocument;
    QAction* mnuRestore;
    QAction* mnuStoreQuestion;
    QAction* mnuSpelling;
    QAction* mnuResults;
    // Any action of the window by its object name, null when there is none.
    QAction* action(const QString& name) const;

    // The file dialog objects.
    FileDialog* OpenDialog;
    FileDialog* SaveDialog;
    FileDialog* SaveDialog1;
    FileDialog* OpenPictureDialog;
    FileDialog* ImportDialog;
    std::array<FileDialog*, 3> ExportDialogs;  // Moodle XML, GIFT, Aiken

    // Made on first use: null until then.
    QLabel* LbNotice() const;
    CheckWindow* checkWindow() const;
    // "Список вопросов" and its list; "Найти" / "Найти и заменить" and its parts by name
    // (EdFind, EdReplace, CbFindScope, CbMatchCase, CbFoldYo, BtFindNext, BtFindPrevious,
    // BtReplace, BtReplaceAll, LbFindStatus).
    QWidget* overviewWindow() const;
    QTableView* overviewList() const;
    QWidget* findWindow() const;
    template <typename T>
    T* findPart(const QString& name) const {
        QWidget* window = findWindow();
        return window ? window->findChild<T*>(name) : nullptr;
    }

    SpellingSupport* spelling() const;
    RecoveryWriter* recoveryWriter() const;

    // The test being edited.
    TestDocument& document() const;
    // Makes a test the one edited, as opening a file does, and shows its first question.
    void takeOver(TestFileContent&& test) const;
    // Shows question n as "Проверка теста" does when a finding is chosen; nothing is stored.
    void showQuestionNumber(int n) const;
    // Writes a recovery copy now, as a command that drops the test does.
    void keepRecoveryCopy() const;
    // Calls `changed` whenever the test, or the question shown, may have changed.
    void onChange(QObject* context, const std::function<void()>& changed) const;

    // Everything a command may change, for checks that a command changed nothing.
    QString describeState() const;
    // Its parts: the filled slots of a test, one line each, and what the window shows of the
    // question (the labels, the boxes, the picture and its commands).
    static QString describeQuestions(const TestDocument& d);
    QString describeScreen() const;

    // The window a long job (an import, an export, the pictures read before a print) shows
    // while it goes on; nullptr when none shows.
    static QDialog* longJobWindow();
};

}  // namespace testing
}  // namespace vopralis
