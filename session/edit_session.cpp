/*
 * Carries out the editing commands on one test document and reports them through signals. A
 * typical command first stores the boxes' text as a step of its own, then creates a Step with the
 * state so far and a CountersWatch with the two counters, changes the table in place and emits
 * contentChanged. Since locals are destroyed in reverse order, listeners hear contentChanged, then
 * the counters, then tableRewritten where a command sends it, and last stepDone with the earlier
 * state. The draft stays in the window and is read on demand, while m_saved is a separate copy to
 * compare the test with.
 */
#include "session/edit_session.h"

#include <algorithm>

#include "document/title_text.h"
#include "session/question_order.h"
#include "session/setting_texts.h"

namespace vopralis {

namespace {

// Announces what an operation changed of the counters once it is done.
class CountersWatch {
public:
    // Has to be created before the operation touches the counters, because the destructor compares
    // against the values read here.
    explicit CountersWatch(EditSession& session)
        : m_session(session),
          m_count(session.questionCount()),
          m_current(session.currentQuestion()) {}
    ~CountersWatch() {
        // The count goes out before the current number, so a listener that keeps rows has adjusted
        // them by then. When deleteQuestions removes the last of 5 questions while it is current,
        // 4 questions are announced first and current question 4 second.
        if (m_session.questionCount() != m_count)
            emit m_session.countChanged(m_session.questionCount());
        if (m_session.currentQuestion() != m_current)
            emit m_session.currentChanged(m_session.currentQuestion());
    }
    CountersWatch(const CountersWatch&) = delete;
    CountersWatch& operator=(const CountersWatch&) = delete;

private:
    EditSession& m_session;
    int m_count;
    int m_current;
};

}  // namespace

// One command's step of the history: announced once the command is done, when it changed
// anything. Commands say whether they did, so that no step compares whole tables.
class EditSession::Step {
public:
    // Copies the whole state before the command changes anything, so it must be created after the
    // draft is stored: otherwise undoing the command would also undo the typing.
    Step(EditSession& session, QString what)
        : m_session(session), m_what(std::move(what)), m_before(session.state()) {}
    ~Step() {
        if (changed) emit m_session.stepDone(m_what, m_before);
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    // Starts as true, so a command that may turn out to change nothing has to set it before
    // returning.
    bool changed = true;

private:
    EditSession& m_session;
    QString m_what;
    SessionState m_before;
};

EditSession::EditSession(const QString& exeDir, QObject* parent) : QObject(parent) {
    m_doc.ExeDir = exeDir;
    // The empty test counts as saved, so a session just started has no unsaved changes while its
    // settings equal these defaults.
    markSaved(true, DefaultSettings(DefaultTestTimeAtStart));
}

void EditSession::setModified(bool modified) {
    // Commands call this freely, even several times in a row: the signal goes out on a real change
    // and not on a repeat.
    if (m_doc.Modified == modified) return;
    m_doc.Modified = modified;
    emit modifiedChanged(modified);
}

// Takes the slot's question by value and lays the boxes over it, so the picture, which the boxes
// do not hold, keeps its stored name. Without a view the question comes back as it was, and so
// counts as unchanged.
Question EditSession::draftOf(Question q) const {
    if (m_view) m_view->copyQuestionInto(q);
    return q;
}

// Writes to the table without recording a step or setting Modified; callers that need either add
// it themselves.
void EditSession::storeDraft() {
    Question* q = m_doc.table.mutableSlot(m_doc.CurrentQuestion);
    if (!q || !m_view) return;  // no question is current
    m_view->copyQuestionInto(*q);
    emit contentChanged();
}

void EditSession::storeDraftAsStep() {
    Step step(*this, questionStep("изменения вопроса %1"));
    // Compared before storing, because afterwards slot and boxes are equal and the step would be
    // lost.
    step.changed = draftDiffers();
    storeDraft();
}

bool EditSession::draftDiffers() const {
    const int n = m_doc.CurrentQuestion;
    // With no current question there is no slot to compare with; text typed at that point is found
    // by typedIntoEmptyTest instead.
    if (n < 1 || n > m_doc.QuestionCount) return false;
    return draftOf(m_doc.table.slot(n)) != m_doc.table.slot(n);
}

void EditSession::draftEdited() { emit draftChanged(); }

void EditSession::markSaved(bool inFile, const TestSettings& settings) {
    m_saved.reset();
    // The current question is kept as 0 and hasUnsavedChanges does not compare it, so moving
    // between questions is no change. The settings come as an argument because those to compare
    // with may differ from the document's, as in clearTest.
    if (inFile) m_saved = SessionState{m_doc.table, m_doc.QuestionCount, 0, settings};
}

// Compares contents and does not look at Modified: undoing back to the saved table gives false
// here although restoreState has set Modified. Text on screen that is not stored yet is left out;
// draftDiffers covers it.
bool EditSession::hasUnsavedChanges() const {
    if (!m_saved) return true;
    const TestSettings settings = typedSettings().value_or(m_doc.settings);
    return m_doc.QuestionCount != m_saved->questionCount || settings != m_saved->settings ||
           m_doc.table != m_saved->table;
}

bool EditSession::typedIntoEmptyTest() const {
    return m_doc.QuestionCount == 0 && m_view && m_view->holdsText();
}

bool EditSession::hasWorkToLose() const {
    return m_doc.Modified || draftDiffers() || typedIntoEmptyTest();
}

// Works on a copy, so the stored test and its history stay untouched.
TestDocument EditSession::snapshot() const {
    TestDocument snapshot = m_doc;
    if (typedIntoEmptyTest()) {
        // Both counters are set before the slot is looked up below, so that slot 1 is found and
        // filled from the boxes.
        snapshot.QuestionCount = 1;
        snapshot.CurrentQuestion = 1;
    }
    if (Question* q = snapshot.table.mutableSlot(snapshot.CurrentQuestion)) *q = draftOf(*q);
    if (const std::optional<TestSettings> settings = typedSettings()) snapshot.settings = *settings;
    return snapshot;
}

std::optional<TestSettings> EditSession::typedSettings() const {
    if (!m_view) return std::nullopt;
    return ParseSettingTexts(m_view->settingTexts()).settings;
}

QString EditSession::title() const { return m_view ? m_view->title() : QString(); }

// From question 1 this asks for 0, which goTo refuses, so the ends need no check here or in
// goNext.
bool EditSession::goPrevious() { return goTo(m_doc.CurrentQuestion - 1); }

bool EditSession::goNext() { return goTo(m_doc.CurrentQuestion + 1); }

// Does not store what is typed: a caller that wants to keep it has to store it first, since
// afterwards the draft is compared with the slot of the new number.
bool EditSession::goTo(int n) {
    if (n < 1 || n > m_doc.QuestionCount || n == m_doc.CurrentQuestion) return false;
    const CountersWatch watch(*this);
    m_doc.CurrentQuestion = n;
    return true;
}

EditSession::Added EditSession::addQuestion(Place place) {
    if (m_doc.QuestionCount == 0) {
        // No step is recorded and Modified stays as it is; the watch still announces the new
        // counters.
        const CountersWatch watch(*this);
        // What the boxes hold becomes question 1 once it is stored: that is its first step.
        StartFirstQuestion(m_doc);
        return Added::FirstQuestion;
    }
    // Checked before the draft is stored, so a refused command leaves no step behind.
    if (!HasRoomForQuestion(m_doc)) return Added::TestFull;
    // The question on screen is stored as a step of its own, so that undoing the new
    // question shows it as it was typed.
    storeDraftAsStep();
    Step step(*this, place == Place::AtEnd ? QStringLiteral("новый вопрос")
                                           : QStringLiteral("вставка вопроса"));
    const CountersWatch watch(*this);
    // At the current position the new question's slot keeps a copy of the old one until
    // the boxes are stored.
    if (place == Place::AtEnd)
        AppendQuestion(m_doc);
    else
        InsertQuestion(m_doc);
    emit contentChanged();
    setModified(true);
    return Added::Added;
}

bool EditSession::deleteQuestion() {
    // A question changed on screen is thrown away with it; undoing both brings the changes back.
    discardDraft();
    Step step(*this, questionStep("удаление вопроса %1"));
    const CountersWatch watch(*this);
    // When nothing was deleted, the step stays silent and the watch finds equal counters, so the
    // early return announces nothing.
    step.changed = DeleteCurrentQuestion(m_doc);
    if (!step.changed) return false;
    emit contentChanged();
    setModified(true);
    return true;
}

void EditSession::answerChosen() {
    // Modified is set below even when the boxes equal the slot and no step results.
    storeDraftAsStep();
    setModified(true);
}

// The draft is not stored here: the boxes do not hold the picture, and draftOf starts from the
// slot, so typed text stays a draft on top of the new picture name.
void EditSession::setPicture(const QByteArray& name) {
    Step step(*this, name.isEmpty() ? questionStep("удаление рисунка вопроса %1")
                                    : questionStep("рисунок к вопросу %1"));
    Question* q = m_doc.table.mutableSlot(m_doc.CurrentQuestion);
    // Compared before the assignment below, so choosing the same picture again adds no step to the
    // history.
    step.changed = q && q->picture != name;
    if (q) q->picture = name;
    emit contentChanged();
    setModified(true);
}

void EditSession::removePicture() { setPicture(QByteArray()); }

void EditSession::storeQuestionOnScreen() {
    // With no question on screen there is nothing to store.
    if (m_doc.CurrentQuestion < 1 || m_doc.CurrentQuestion > m_doc.QuestionCount) return;
    storeDraftAsStep();
    setModified(true);
}

QList<int> EditSession::reorder(const QList<int>& numbers, const QList<int>& order) {
    // An empty order means that nothing moves, so the draft is not stored either.
    if (order.isEmpty()) return {};
    storeDraftAsStep();
    const QString what = numbers.size() == 1
                             ? QStringLiteral("перемещение вопроса %1").arg(numbers.first())
                             : QStringLiteral("перемещение вопросов");
    Step step(*this, what);
    {
        // The block ends the watch before tableRewritten, so whoever shows the question anew
        // already has its right number.
        const CountersWatch watch(*this);
        ApplyOrder(m_doc, order);
        emit contentChanged();
        setModified(true);
    }
    emit tableRewritten();
    // Moving question 3 before question 1 of three gives the order 3, 1, 2, so the result is 1.
    return PlacesIn(order, numbers);
}

QList<int> EditSession::moveQuestions(const QList<int>& numbers, int before) {
    // The order is worked out before reorder stores the draft, which is fine because storing does
    // not change the number of questions.
    return reorder(numbers, OrderMovingBefore(m_doc.QuestionCount, numbers, before));
}

QList<int> EditSession::moveQuestionsBy(const QList<int>& numbers, int step) {
    return reorder(numbers, OrderMovingBy(m_doc.QuestionCount, numbers, step));
}

EditSession::Copied EditSession::copyQuestion() {
    const int n = m_doc.CurrentQuestion;
    if (n < 1 || n > m_doc.QuestionCount) return Copied::NoQuestion;
    if (!HasRoomForQuestion(m_doc)) return Copied::TestFull;
    // Stored before the slot is read, so the copy holds what is on screen.
    storeDraftAsStep();
    Step step(*this, questionStep("копия вопроса %1"));
    {
        const CountersWatch watch(*this);
        // Held by value, since the slots are shifted next. With 5 questions and question 3
        // current, slots 4 and 5 move up, the copy goes into slot 4, the count becomes 6 and
        // question 4 is current.
        const Question copy = m_doc.table.slot(n);
        m_doc.table.moveUp(n + 1, m_doc.QuestionCount);
        m_doc.table.setSlot(n + 1, copy);
        ++m_doc.QuestionCount;
        m_doc.CurrentQuestion = n + 1;
        emit contentChanged();
        setModified(true);
    }
    emit tableRewritten();
    return Copied::Copied;
}

int EditSession::deleteQuestions(const QList<int>& numbers) {
    const int count = m_doc.QuestionCount;
    // Indexed by question number, so entry 0 is unused. Numbers out of range and repeats are
    // skipped and not counted in the result.
    QList<bool> gone(count + 1, false);
    int removed = 0;
    for (int n : numbers)
        if (n >= 1 && n <= count && !gone[n]) {
            gone[n] = true;
            ++removed;
        }
    if (removed == 0) return 0;
    const int current = m_doc.CurrentQuestion;
    // A changed question on screen goes with the others; one that stays is kept.
    if (current >= 1 && current <= count && gone[current])
        discardDraft();
    else
        storeDraftAsStep();
    Step step(*this, removed == 1 ? QStringLiteral("удаление вопроса")
                                  : QStringLiteral("удаление вопросов (%1)").arg(removed));
    {
        const CountersWatch watch(*this);
        // The kept questions are read from this copy while the table is filled anew from slot 1,
        // which keeps their order.
        const QuestionTable before = m_doc.table;
        int kept = 0;
        int keptBefore = 0;  // kept questions before the current one
        for (int n = 1; n <= count; ++n) {
            if (gone[n]) continue;
            m_doc.table.setSlot(++kept, before.slot(n));
            if (n < current) ++keptBefore;
        }
        // The slots beyond the new count are emptied, so no removed question lingers there.
        for (int n = kept + 1; n <= count; ++n) m_doc.table.clearSlot(n);
        m_doc.QuestionCount = static_cast<std::uint8_t>(kept);
        // The current question under its new number, or, gone, the one that followed it.
        m_doc.CurrentQuestion = kept == 0 ? 0 : std::min(keptBefore + 1, kept);
        emit contentChanged();
        setModified(true);
    }
    emit tableRewritten();
    return removed;
}

bool EditSession::replaceHit(const TextSearch& search, const TextHit& hit,
                             const QByteArray& replacement) {
    // The hit was found in the test as shown, so it is checked against the draft and not the
    // stored slot.
    const TestDocument shown = snapshot();
    if (hit.question < 1 || hit.question > shown.QuestionCount || !search.searches(hit.field))
        return false;
    const Question& q = shown.table.slot(hit.question);
    // Field 0 is the question text and field f above it is answer f - 1 of the array: field 3 is
    // answers[2].
    const QByteArray& text = hit.field == 0 ? q.question : q.answers[hit.field - 1];
    // The text may have changed since the search, and replacing at an old position would damage
    // it.
    if (!search.matchesAt(text, hit.position)) return false;
    // For a hit in the current question this makes the slot equal to the text just checked, so the
    // position holds there too.
    storeDraftAsStep();
    Step step(*this, QStringLiteral("замена текста в вопросе %1").arg(hit.question));
    Question* slot = m_doc.table.mutableSlot(hit.question);
    QByteArray& stored = hit.field == 0 ? slot->question : slot->answers[hit.field - 1];
    stored.replace(hit.position, search.options().pattern.size(), replacement);
    emit contentChanged();
    setModified(true);
    emit tableRewritten();
    return true;
}

int EditSession::replaceAll(const TextSearch& search, const QByteArray& replacement) {
    // Counted with the draft included, so a hit that exists only in the boxes is enough. Without
    // hits the draft stays unstored and no step appears.
    if (search.isEmpty() || search.countIn(snapshot().table, m_doc.QuestionCount) == 0) return 0;
    storeDraftAsStep();
    Step step(*this, QStringLiteral("замена текста во всех вопросах"));
    int total = 0;
    for (int n = 1; n <= m_doc.QuestionCount; ++n) {
        Question* q = m_doc.table.mutableSlot(n);
        for (int field = 0; field < SearchFields; ++field) {
            if (!search.searches(field)) continue;
            QByteArray& text = field == 0 ? q->question : q->answers[field - 1];
            int replaced = 0;
            const QByteArray changed = search.replacedIn(text, replacement, replaced);
            // A field without hits is not assigned, so its bytes stay shared with the copy the
            // step holds.
            if (replaced == 0) continue;
            text = changed;
            total += replaced;
        }
    }
    emit contentChanged();
    setModified(true);
    emit tableRewritten();
    return total;
}

void EditSession::leave() { emit aboutToDropTest(); }

void EditSession::clearTest() {
    // Sent while the old test is still complete, so listeners can copy it.
    leave();
    emit historyReset();
    const CountersWatch watch(*this);
    ClearQuestionTable(m_doc);
    m_doc.TestFileName.clear();
    // Nothing of a new test is lost until it differs from the empty test its fields show.
    markSaved(true, DefaultSettings(DefaultTestTimeForNewTest));
    emit contentChanged();
}

// The callers set the file name and test name before this and call markSaved after it, because
// markSaved copies the table and count that are put in place here.
void EditSession::takeOver(TestFileContent&& test, const QString& title) {
    emit historyReset();
    {
        // The counters are announced at the end of this block, before testReplaced asks for the
        // new test to be shown.
        const CountersWatch watch(*this);
        TakeOverTest(m_doc, std::move(test));
        emit contentChanged();
    }
    emit testReplaced(title);
}

void EditSession::openTest(TestFileContent&& test, const QString& fileName) {
    leave();
    // Modified stays as it was: opening a file does not tell whether the test just left
    // was saved.
    m_doc.TestFileName = fileName;
    m_doc.TestName = TestNameFromPath(fileName);
    takeOver(std::move(test), TitleFromTestName(m_doc.TestName));
    markSaved(true, m_doc.settings);
}

void EditSession::restoreTest(TestFileContent&& test, const QString& title) {
    leave();
    m_doc.TestFileName.clear();
    m_doc.TestName = title;
    takeOver(std::move(test), title);
    // With no saved form, hasUnsavedChanges stays true until the test is saved or replaced.
    markSaved(false, m_doc.settings);
    setModified(true);
}

int EditSession::appendQuestions(const QList<Question>& questions) {
    // A full test takes none, and nothing of it changes.
    if (questions.isEmpty() || !HasRoomForQuestion(m_doc)) return 0;
    // As a new question does, the question on screen is stored before others are shown.
    storeDraftAsStep();
    Step step(*this, QStringLiteral("импорт вопросов"));
    {
        const CountersWatch watch(*this);
        // With 10 questions stored and 3 given, the first new one is 11, the count becomes 13 and
        // the result is 13 - 11 + 1 = 3. If there is room for two, the loop breaks at 12 and the
        // result is 2. The check above ensures that question 11 exists.
        const int first = m_doc.QuestionCount + 1;
        for (const Question& q : questions) {
            if (!AppendQuestion(m_doc)) break;
            m_doc.table.setSlot(m_doc.QuestionCount, q);
        }
        m_doc.CurrentQuestion = first;
        emit contentChanged();
        setModified(true);
    }
    emit questionsAppended(m_doc.CurrentQuestion);
    return m_doc.QuestionCount - m_doc.CurrentQuestion + 1;
}

// Leaves Modified alone, unlike the question commands; equal settings add no step.
void EditSession::setSettings(const TestSettings& settings) {
    Step step(*this, QStringLiteral("настройки теста"));
    step.changed = m_doc.settings != settings;
    m_doc.settings = settings;
    emit contentChanged();
}

void EditSession::savedAs(const QString& fileName) {
    m_doc.TestFileName = fileName;
    // Takes the stored table and settings as the file's contents, so the draft and the typed
    // settings must have been stored before this call.
    markSaved(true, m_doc.settings);
    setModified(false);
}

QString EditSession::questionStep(const char* what) const {
    // The number is filled in at the time of the call, so a step named before the command keeps
    // the old number: copying question 3 is named with 3 although 4 becomes current.
    return QString::fromUtf8(what).arg(m_doc.CurrentQuestion);
}

SessionState EditSession::state() const {
    return {m_doc.table, m_doc.QuestionCount, m_doc.CurrentQuestion, m_doc.settings};
}

// Creates no Step, so undo and redo are not themselves recorded as commands.
void EditSession::restoreState(const SessionState& state) {
    {
        const CountersWatch watch(*this);
        m_doc.table = state.table;
        m_doc.QuestionCount = state.questionCount;
        m_doc.CurrentQuestion = state.currentQuestion;
        m_doc.settings = state.settings;
        emit contentChanged();
    }
    setModified(true);
    emit stateRestored();
}

void EditSession::discardDraft() {
    if (!draftDiffers()) return;
    SessionState onScreen = state();
    // The state handed over as the earlier one has the boxes' text in the slot, while the document
    // keeps the old text. If slot 2 holds A and the boxes B, undoing this step puts B into slot 2.
    // The boxes are not touched here, so the draft differs until the window refills them.
    onScreen.table.setSlot(m_doc.CurrentQuestion, draftOf(m_doc.table.slot(m_doc.CurrentQuestion)));
    emit stepDone(questionStep("изменения вопроса %1 на экране"), onScreen);
}

QList<Finding> EditSession::checkFindings(const PictureProbe& pictures) const {
    // The settings a save would write now: those of the fields when all five are numbers.
    const TestSettings settings = typedSettings().value_or(m_doc.settings);
    QList<Finding> findings = CheckTest(settings, m_doc.table, m_doc.QuestionCount, pictures);
    if (draftDiffers()) {
        // Among the question's own findings, after its errors.
        const int n = m_doc.CurrentQuestion;
        // Relies on findings sorted by question, errors before warnings. For question 2 among a
        // warning of 1, an error and a warning of 2 and an error of 3, the new one goes between
        // the two of question 2.
        const auto at = std::find_if(findings.begin(), findings.end(), [n](const Finding& f) {
            return f.question > n || (f.question == n && f.severity == Severity::Warning);
        });
        findings.insert(at,
                        {n, Severity::Warning, QStringLiteral("изменения на экране не запомнены")});
    }
    return findings;
}

}  // namespace vopralis
