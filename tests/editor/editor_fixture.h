#pragma once

// The editor window on a temporary program folder, driven the way a user drives it: mouse
// clicks on the tool bar and the radio group, key presses in the text boxes.

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "editor/form.h"
#include "editor_page.h"
#include "scripted_modal.h"

class QAction;
class QRadioButton;

namespace vopralis::testing {

// Texts from Windows-1251 for the question table.
QByteArray ansi(const QString& text);

// A question whose texts all carry the tag, so that a moved slot shows where it came from.
Question makeQuestion(const QString& tag, int rightAnswer, const QByteArray& picture = {});

class EditorFixture {
public:
    // Makes the program folder with Picture/ and Answer/, then creates and shows the window.
    bool start();

    QString exeDir() const { return m_dir.path() + u'/'; }
    QString picturePath(const QString& name) const {
        return exeDir() + QStringLiteral("Picture/") + name;
    }

    TTestForm& form() { return *m_form; }
    EditorPage& page() { return *m_page; }
    TestDocument& doc() { return m_page->document(); }
    ScriptedModal modal;

    // The test as an opened test file leaves it: slots 1..n filled, question `current`
    // shown, nothing modified. The open command is not this file's concern.
    void preload(const QList<Question>& questions, int current = 1);

    void next();            // SpeedButton2
    void previous();        // SpeedButton1
    void newQuestion();     // SpeedButton3
    void insertQuestion();  // SpeedButton7
    void deleteQuestion();  // SpeedButton5
    void attachPicture();   // SpeedButton6
    void removePicture();   // SpeedButton4
    // A click on the radio button of answer k (1..5), on its indicator.
    void clickAnswer(int k);
    // A click on "Сервис" in the menu bar, then on the item, as a user chooses it.
    void chooseServiceItem(QAction* item);

    // Key presses that type text at the end of a box; '\n' is the Return key.
    void typeInto(QWidget* box, const QString& text);

    // The six boxes' texts as the editor would store them, question first.
    QList<QByteArray> boxTexts() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<EditorPage> m_page;
};

// Base of the window's test classes: a fresh window for every test function and data row,
// and no answer to a modal call left unused at the end.
class EditorTestCase : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<EditorFixture> m_fx;
    TTestForm& form() { return m_fx->form(); }
    EditorPage& page() { return m_fx->page(); }
    TestDocument& doc() { return m_fx->doc(); }
    const Question& slot(int n) { return m_fx->doc().table.slot(n); }

private slots:
    void init();
    void cleanup();
};

// Writes a picture of the given size, filled with one colour, in the given Qt format.
bool writePicture(const QString& path, const char* format, QSize size = {40, 30},
                  QColor color = Qt::darkCyan);

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Whether the window system activates `window`, waiting for it as after a call that asks.
bool becomesActive(QWidget* window);

// "Отменить" by its key.
QKeySequence UndoKey();

// Sends one key press with the text of one character of any plane, as a keyboard would.
void typeCharacter(QWidget* widget, char32_t codePoint);

}  // namespace vopralis::testing
