#pragma once

// The editing session: the test being edited, its current question, whether it is modified,
// the file it came from, and the question and settings as the window shows them (the draft).
// The editor's commands are operations here; windows and the program's other parts follow
// the test through the signals instead of being told by each command.

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "document/checker.h"
#include "document/edited_document.h"
#include "document/file_reader.h"
#include "session/text_search.h"

namespace vopralis {

// What the window shows of the test, read when the session needs it: reading the boxes on
// demand keeps typing free of any work here.
class DraftView {
public:
    virtual ~DraftView() = default;
    // The question text, the five answers and the correct answer as the boxes and the radio
    // group show them; the picture is not touched.
    virtual void copyQuestionInto(Question& q) const = 0;
    // Whether any of the six boxes holds text.
    virtual bool holdsText() const = 0;
    // The five setting fields, in the order of the header line.
    virtual std::array<QString, SettingCount> settingTexts() const = 0;
    // The title field.
    virtual QString title() const = 0;
};

// What a step of the history brings back: the stored test and the question shown.
struct SessionState {
    QuestionTable table;
    std::uint8_t questionCount = 0;
    std::int32_t currentQuestion = 0;
    TestSettings settings;

    friend bool operator==(const SessionState&, const SessionState&) = default;
};

class EditSession : public QObject {
    Q_OBJECT
public:
    // exeDir: the program's folder, ending in a separator.
    explicit EditSession(const QString& exeDir, QObject* parent = nullptr);

    // The window that shows the draft; until one is set the draft is empty.
    void setDraftView(const DraftView* view) { m_view = view; }

    const TestDocument& document() const { return m_doc; }
    // For tests that set up a test by hand: changes made here are not announced.
    TestDocument& document() { return m_doc; }
    int questionCount() const { return m_doc.QuestionCount; }
    int currentQuestion() const { return m_doc.CurrentQuestion; }
    bool isModified() const { return m_doc.Modified; }
    const QString& exeDir() const { return m_doc.ExeDir; }
    QString testsFolder() const { return TestsFolder(m_doc.ExeDir); }
    QString picturesFolder() const { return PicturesFolder(m_doc.ExeDir); }

    void setModified(bool modified);

    // The draft.
    // Copies the question on screen into the current slot; nothing when no question is
    // current.
    void storeDraft();
    // Whether the question on screen differs from its stored slot.
    bool draftDiffers() const;
    // The window's boxes or fields changed: announced as draftChanged.
    void draftEdited();
    // Whether the test as stored, with the settings as the fields show them, differs from
    // the file it was last opened from or saved to (a new test: from an empty one; a
    // restored copy is in no file).
    bool hasUnsavedChanges() const;
    // Text typed into the boxes while the test has no question yet.
    bool typedIntoEmptyTest() const;
    // Whether dropping the test now would lose anything: it is modified, the question on
    // screen differs from its slot, or text was typed before the first question exists.
    bool hasWorkToLose() const;
    // The test with the question on screen as its boxes show it (text typed into an empty
    // test is its first question) and the settings as the fields show them, where all five
    // read as numbers.
    TestDocument snapshot() const;
    // The settings typed in the fields where all five read as numbers; nothing otherwise.
    std::optional<TestSettings> typedSettings() const;
    // The title as the window shows it.
    QString title() const;

    // Moving between questions. False, changing nothing, when there is no such question
    // (or, for goTo, it is the current one).
    bool goPrevious();
    bool goNext();
    bool goTo(int n);

    // The question commands. A new question is added after the last one or at the current
    // position; into an empty test it is the first question, which exists once the boxes
    // are stored.
    enum class Place { AtEnd, AtCurrent };
    enum class Added { FirstQuestion, Added, TestFull };
    Added addQuestion(Place place);
    bool hasRoomForQuestion() const { return HasRoomForQuestion(m_doc); }
    // Removes the current question; false, changing nothing, when there is none.
    bool deleteQuestion();
    // A correct answer was chosen on screen: the question on screen is stored.
    void answerChosen();
    // The current question's picture, by name (Windows-1251 bytes); nothing without a
    // current question.
    void setPicture(const QByteArray& name);
    void removePicture();
    // "Запомнить вопрос": stores the question on screen and marks the test modified; nothing
    // when no question is on screen.
    void storeQuestionOnScreen();

    // The commands of the question overview and of the search. Each stores the question on
    // screen first (a step of its own when it differs from its slot), is one step, and is
    // announced by tableRewritten.
    // The chosen questions (numbers 1..count) moved together, in their order, to stand before
    // question `before` (1..count+1), or one place up (`step` -1) or down (+1). Gives their new
    // numbers, ascending; empty, changing nothing, when none moved. The current question
    // stays current under its new number.
    QList<int> moveQuestions(const QList<int>& numbers, int before);
    QList<int> moveQuestionsBy(const QList<int>& numbers, int step);
    // A copy of the current question (texts, correct answer, picture name) after it, which
    // becomes current. Nothing changes without a current question or in a full test.
    enum class Copied { Copied, NoQuestion, TestFull };
    Copied copyQuestion();
    // Removes the chosen questions; gives the number removed. A question on screen among them
    // is thrown away with them (undoing brings it back); the current question is the one that
    // followed it, or the last.
    int deleteQuestions(const QList<int>& numbers);
    // Replaces a hit found in the test as snapshot() shows it; false, changing nothing, when
    // the search no longer finds it there.
    bool replaceHit(const TextSearch& search, const TextHit& hit, const QByteArray& replacement);
    // Replaces every hit in the test; gives their number.
    int replaceAll(const TextSearch& search, const QByteArray& replacement);

    // The whole test.
    // The teacher leaves the test as it is (a new test, another file, the end of the
    // program): aboutToDropTest lets those who keep copies of it do so first.
    void leave();
    // "Создать новый тест": no question is left, and no file is the test's; the settings,
    // the name and Modified stay.
    void clearTest();
    // A test read from a file becomes the one edited, unmodified, at its first question.
    void openTest(TestFileContent&& test, const QString& fileName);
    // A recovery copy becomes the one edited, under its title, modified: nothing of it is in
    // a teacher's file yet, so no file is the test's.
    void restoreTest(TestFileContent&& test, const QString& title);
    // Questions imported after the last one; the first of them becomes current. Gives the
    // number added, fewer than given when the test fills up.
    int appendQuestions(const QList<Question>& questions);
    // The settings a save writes.
    void setSettings(const TestSettings& settings);
    // The test was written to this file: "Сохранить" writes there next, and nothing is
    // unsaved.
    void savedAs(const QString& fileName);

    // The history of the stored test. Copies share the texts, so a state costs little.
    SessionState state() const;
    // Brings a state back (undo, redo): the test counts as modified, and stateRestored tells
    // the window to show it.
    void restoreState(const SessionState& state);
    // The question on screen is left without being stored: one more step, whose undoing
    // stores what was on screen.
    void discardDraft();

    // The findings of the test as stored, with the settings as the fields give them, and the
    // finding that the question on screen differs from its slot.
    QList<Finding> checkFindings(const PictureProbe& pictures) const;

signals:
    void modifiedChanged(bool modified);
    // The current question's number changed (0: none).
    void currentChanged(int current);
    void countChanged(int count);
    // A question, a picture or the settings changed in the stored test.
    void contentChanged();
    // Typing in the window's boxes or fields.
    void draftChanged();
    // Before the test is dropped or replaced.
    void aboutToDropTest();
    // Another test is edited now (opened, restored), shown with this title.
    void testReplaced(const QString& title);
    // Questions were added after the last one, from `first` on.
    void questionsAppended(int first);
    // A command changed the stored test; `before` is how it was, the session's state now how
    // it is. `what` names the command for "Отменить: ...".
    void stepDone(const QString& what, const SessionState& before);
    // Questions were moved, copied, deleted or had text replaced: the current question is to
    // be shown anew.
    void tableRewritten();
    // A state of the history is back.
    void stateRestored();
    // Another test is edited (a new one, opened, restored): its history starts empty.
    void historyReset();

private:
    class Step;
    void takeOver(TestFileContent&& test, const QString& title);
    Question draftOf(Question q) const;
    // Stores the question on screen, announced as a step when it differs from its slot.
    void storeDraftAsStep();
    QString questionStep(const char* what) const;
    QList<int> reorder(const QList<int>& numbers, const QList<int>& order);

    void markSaved(bool inFile, const TestSettings& settings);

    TestDocument m_doc;
    const DraftView* m_view = nullptr;
    // The test as its file holds it; none for a test that is in no file.
    std::optional<SessionState> m_saved;
};

}  // namespace vopralis
