// The editing session without a window: its operations on the test, what they announce, and
// the draft read through a stand-in for the window.

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "session/edit_session.h"
#include "session/setting_texts.h"

using namespace vopralis;

namespace {

// The window's boxes and fields as plain values.
class FakeDraft : public DraftView {
public:
    Question onScreen;
    // In the order of the settings: questions to ask, minutes, then the percentages for the
    // grades. Tests change single fields by index, 0 for the questions and 1 for the time.
    SettingTexts settings{QStringLiteral("10"), QStringLiteral("45"), QStringLiteral("90"),
                          QStringLiteral("75"), QStringLiteral("60")};
    QString shownTitle;

    // Copies what is typed or chosen on screen and leaves the rest of q alone, so a picture
    // already stored with the question stays.
    void copyQuestionInto(Question& q) const override {
        q.question = onScreen.question;
        q.answers = onScreen.answers;
        q.rightAnswer = onScreen.rightAnswer;
    }
    // The number of the right answer does not count as text: a draft with only that changed is
    // still empty.
    bool holdsText() const override {
        if (!onScreen.question.isEmpty()) return true;
        return std::any_of(onScreen.answers.begin(), onScreen.answers.end(),
                           [](const QByteArray& a) { return !a.isEmpty(); });
    }
    SettingTexts settingTexts() const override { return settings; }
    QString title() const override { return shownTitle; }
};

// The answers are the same for all questions made here, so two of them differ only by text and
// right answer.
Question question(const QByteArray& text, int rightAnswer = 1) {
    Question q;
    q.question = text;
    q.answers = {"a", "b", "c", "d", "e"};
    q.rightAnswer = rightAnswer;
    return q;
}

// A step as the session announced it, with the state it left.
struct RecordedStep {
    // The session's own name for the step, in Russian, with the question's number where it
    // concerns one.
    QString what;
    SessionState before;
    SessionState after;
};

// One command of a run: where its steps begin, the state its first step goes back to and the
// state it left.
struct RecordedCommand {
    // An index into the list of steps. The command's steps end where those of the next command
    // begin, or at the end of the list for the last one.
    qsizetype firstStep;
    SessionState found;
    SessionState left;
};

TestFileContent testOf(const QList<QByteArray>& texts) {
    TestFileContent test;
    // Slots are numbered from 1 and the list from 0, hence the shift.
    for (int i = 0; i < texts.size(); ++i) test.table.setSlot(i + 1, question(texts[i]));
    test.questionCount = static_cast<std::uint8_t>(texts.size());
    test.settings = DefaultSettings(30);
    return test;
}

}  // namespace

// Each test gets a new session on an empty test, with m_draft as the screen. The session does not
// fill the draft when it moves to another question, so tests that need the two to agree set
// m_draft.onScreen themselves.
class TestEditSession : public QObject {
    Q_OBJECT
    FakeDraft m_draft;
    std::unique_ptr<EditSession> m_session;

    EditSession& session() { return *m_session; }
    // Reads the stored test, not the draft, so it shows whether something typed has been stored.
    QByteArray text(int n) { return session().document().table.slot(n).question; }

private slots:
    // The session keeps a pointer to the draft, which is a member and stays in place while its
    // contents are reset.
    void init() {
        m_draft = FakeDraft();
        m_session = std::make_unique<EditSession>(QStringLiteral("/program/"));
        m_session->setDraftView(&m_draft);
    }

    void firstQuestionExistsOnceStored() {
        QSignalSpy count(&session(), &EditSession::countChanged);
        QSignalSpy modified(&session(), &EditSession::modifiedChanged);
        // The result differs from the usual Added, so that a caller can tell the start of an empty
        // test from a question added to others.
        QCOMPARE(session().addQuestion(EditSession::Place::AtEnd),
                 EditSession::Added::FirstQuestion);
        QCOMPARE(session().questionCount(), 1);
        QCOMPARE(session().currentQuestion(), 1);
        QCOMPARE(count.count(), 1);
        // Starting the first question stores nothing and changes nothing worth saving.
        QVERIFY(!session().isModified());
        QVERIFY(modified.isEmpty());
        QVERIFY(text(1).isEmpty());
    }

    void addingStoresTheDraftFirst_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QByteArrayList>("texts");
        QTest::addColumn<int>("current");
        // The draft "typed" replaces "two" before the empty fourth question is added, and the new
        // question becomes the current one.
        QTest::newRow("at the end")
            << int(EditSession::Place::AtEnd) << QByteArrayList{"one", "typed", "three", ""} << 4;
        // The new question's slot keeps a copy of the old one until it is stored.
        QTest::newRow("at the current one")
            << int(EditSession::Place::AtCurrent)
            << QByteArrayList{"one", "typed", "typed", "three"} << 2;
    }
    // The middle question is current and changed on screen, so storing it can be told apart from
    // adding the new one.
    void addingStoresTheDraftFirst() {
        QFETCH(int, place);
        QFETCH(QByteArrayList, texts);
        QFETCH(int, current);
        session().openTest(testOf({"one", "two", "three"}), QString());
        QVERIFY(session().goTo(2));
        m_draft.onScreen = question("typed", 3);
        QSignalSpy content(&session(), &EditSession::contentChanged);
        QCOMPARE(session().addQuestion(EditSession::Place(place)), EditSession::Added::Added);
        QCOMPARE(session().questionCount(), 4);
        QCOMPARE(session().currentQuestion(), current);
        // The expected list starts at 0 and the questions at 1.
        for (int n = 1; n <= 4; ++n) QCOMPARE(text(n), texts[n - 1]);
        QVERIFY(session().isModified());
        QVERIFY(!content.isEmpty());
    }

    void aFullTestTakesNoQuestion() {
        QList<QByteArray> texts;
        for (int n = 1; n <= MaxQuestions; ++n) texts << QByteArray::number(n);
        session().openTest(testOf(texts), QString());
        // The draft differs from question 1, so a refused command that stored it all the same
        // would show in the table.
        m_draft.onScreen = question("typed");
        const TestDocument before = session().document();
        for (auto place : {EditSession::Place::AtEnd, EditSession::Place::AtCurrent}) {
            QCOMPARE(session().addQuestion(place), EditSession::Added::TestFull);
            // The refusal comes before anything is stored: the table is the same down to the
            // current question.
            QVERIFY(session().document().table == before.table);
            QCOMPARE(session().questionCount(), MaxQuestions);
        }
        QCOMPARE(session().appendQuestions({question("more")}), 0);
    }

    // Four calls are refused: back from the first question, to the current one, past the last by
    // number and past the last by step. The one real move is the only one that gives a signal.
    void movingAnnouncesOnlyRealMoves() {
        session().openTest(testOf({"one", "two"}), QString());
        QSignalSpy current(&session(), &EditSession::currentChanged);
        QVERIFY(!session().goPrevious());
        QVERIFY(!session().goTo(1));
        QVERIFY(!session().goTo(3));
        QVERIFY(current.isEmpty());
        QVERIFY(session().goNext());
        QVERIFY(!session().goNext());
        QCOMPARE(current.count(), 1);
        // The signal carries the number moved to.
        QCOMPARE(current.at(0).at(0).toInt(), 2);
    }

    // From question 2 of 2 the number falls to 1, as there is no second one left. Deleting that
    // leaves 0, which stands for no question, and a further delete is refused.
    void deletingKeepsOrLowersTheCurrentNumber() {
        session().openTest(testOf({"one", "two"}), QString());
        QVERIFY(session().goNext());
        QVERIFY(session().deleteQuestion());
        QCOMPARE(session().questionCount(), 1);
        QCOMPARE(session().currentQuestion(), 1);
        QCOMPARE(text(1), QByteArray("one"));
        QVERIFY(session().deleteQuestion());
        QCOMPARE(session().currentQuestion(), 0);
        QVERIFY(!session().deleteQuestion());
    }

    // Work can be lost in three ways: text typed where no question is stored, a draft that differs
    // from the stored question, or a test marked as modified.
    void workToLose_data() {
        QTest::addColumn<bool>("openFirst");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("expected");
        QTest::newRow("fresh, nothing typed") << false << QByteArray() << false << false;
        QTest::newRow("fresh, text typed") << false << QByteArray("typed") << false << true;
        QTest::newRow("opened, as stored") << true << QByteArray("one") << false << false;
        QTest::newRow("opened, changed on screen") << true << QByteArray("typed") << false << true;
        QTest::newRow("opened, modified") << true << QByteArray("one") << true << true;
    }
    void workToLose() {
        QFETCH(bool, openFirst);
        QFETCH(QByteArray, typed);
        QFETCH(bool, modified);
        QFETCH(bool, expected);
        if (openFirst) session().openTest(testOf({"one"}), QString());
        // An empty text stands for untouched boxes. question("") would not do, because it fills
        // the five answers and those count as text.
        m_draft.onScreen = typed.isEmpty() ? Question() : question(typed);
        session().setModified(modified);
        QCOMPARE(session().hasWorkToLose(), expected);
        // A draft can differ only from a current question. In a fresh session there is none, so
        // typed text is work to lose and yet not a difference.
        QCOMPARE(session().draftDiffers(), openFirst && typed != "one");
    }

    void snapshotTakesTheScreen() {
        // Text typed into an empty test is its first question; the settings are the fields'.
        m_draft.onScreen = question("typed", 2);
        // The time keeps a value above 255, unlike the number of questions in settingTexts().
        m_draft.settings[1] = QStringLiteral("300");
        const TestDocument snapshot = session().snapshot();
        QCOMPARE(snapshot.QuestionCount, 1);
        QCOMPARE(snapshot.table.slot(1).question, QByteArray("typed"));
        QCOMPARE(snapshot.table.slot(1).rightAnswer, 2);
        QCOMPARE(snapshot.settings.TestTime, 300);
        // The snapshot is a copy: the question it took from the screen was not added to the
        // session's own test.
        QCOMPARE(session().questionCount(), 0);
        // A field that is no number leaves the stored settings.
        m_draft.settings[0] = QStringLiteral("x");
        // One bad field holds back all five: the time still reads 300 on screen, but the snapshot
        // has the stored time.
        QCOMPARE(session().snapshot().settings, session().document().settings);
    }

    void settingTexts_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("failure");
        // Only a text that is no number is reported back; for an empty field it stays empty.
        QTest::addColumn<QString>("badText");
        // -1 marks the rows in which no settings may come out at all.
        QTest::addColumn<int>("askCount");
        QTest::newRow("numbers") << QStringList{"10", "45", "90", "75", "60"}
                                 << int(ParsedSettings::Failure::None) << QString() << 10;
        // The number of questions keeps its low 8 bits: 300 less 256 is 44. It is accepted, not
        // reported as an error.
        QTest::newRow("low 8 bits") << QStringList{"300", "45", "90", "75", "60"}
                                    << int(ParsedSettings::Failure::None) << QString() << 44;
        // An empty field is told before a text that is no number, wherever each is.
        QTest::newRow("empty after bad")
            << QStringList{"x", "45", "90", "75", ""} << int(ParsedSettings::Failure::EmptyField)
            << QString() << -1;
        // Two fields are bad, and the one further left is named.
        QTest::newRow("first bad text") << QStringList{"10", "4 5", "9x", "75", "60"}
                                        << int(ParsedSettings::Failure::NotANumber) << "4 5" << -1;
    }
    void settingTexts() {
        QFETCH(QStringList, texts);
        QFETCH(int, failure);
        QFETCH(QString, badText);
        QFETCH(int, askCount);
        SettingTexts fields;
        // The fields have a fixed size, so a row must not hold more texts than there are fields.
        std::copy(texts.begin(), texts.end(), fields.begin());
        const ParsedSettings parsed = ParseSettingTexts(fields);
        QCOMPARE(int(parsed.failure), failure);
        QCOMPARE(parsed.badText, badText);
        QCOMPARE(parsed.settings.has_value(), askCount >= 0);
        if (parsed.settings) QCOMPARE(int(parsed.settings->AskCount), askCount);
        // The time is compared because it comes back as it was typed; the number of questions
        // would not, as 300 returns as 44.
        if (parsed.settings) QCOMPARE(TextsOfSettings(*parsed.settings)[1], texts[1]);
    }

    void replacingTheTestLetsCopiesBeKeptFirst() {
        QStringList events;
        // The count tells which test is in place when the signal comes. It has to be the old one,
        // or a copy could no longer be kept.
        connect(&session(), &EditSession::aboutToDropTest, this,
                [&] { events << QStringLiteral("drop %1").arg(session().questionCount()); });
        connect(&session(), &EditSession::testReplaced, this,
                [&](const QString& title) { events << QStringLiteral("shown ") + title; });
        session().setModified(true);
        session().openTest(testOf({"one", "two"}), QStringLiteral("/tests/География.txt"));
        // Opening does not tell whether the test left was saved.
        QVERIFY(session().isModified());
        // The name comes from the path without its folder and extension.
        QCOMPARE(session().document().TestName, QStringLiteral("География"));
        session().setModified(false);
        session().restoreTest(testOf({"one"}), QStringLiteral("Копия"));
        // A restored copy counts as unsaved, though the mark was cleared just before.
        QVERIFY(session().isModified());
        session().clearTest();
        QCOMPARE(session().questionCount(), 0);
        // The first drop finds the empty test of a new session, the second the two questions
        // opened and the third the one restored. Clearing announces the drop but shows no title,
        // so nothing follows "drop 1".
        QCOMPARE(events,
                 (QStringList{"drop 0", "shown География", "drop 2", "shown Копия", "drop 1"}));
    }

    // The typed text is stored in question 1 first, then the two imported ones become 2 and 3, and
    // the first of them is current.
    void importedQuestionsFollowTheLast() {
        session().openTest(testOf({"one"}), QString());
        m_draft.onScreen = question("typed");
        QSignalSpy appended(&session(), &EditSession::questionsAppended);
        QCOMPARE(session().appendQuestions({question("x"), question("y")}), 2);
        QCOMPARE(text(1), QByteArray("typed"));
        QCOMPARE(text(3), QByteArray("y"));
        QCOMPARE(session().currentQuestion(), 2);
        QCOMPARE(appended.count(), 1);
        QCOMPARE(appended.at(0).at(0).toInt(), 2);
        QVERIFY(session().isModified());
    }

    void checkTellsOfTheUnstoredQuestion() {
        class NoPictures : public PictureProbe {
        public:
            // Reports any picture as readable, so the check needs no files.
            PictureState probe(const QByteArray&) const override { return PictureState::Readable; }
        };
        session().openTest(testOf({"one", "two"}), QString());
        m_draft.onScreen = question("one");
        // Counts one message and leaves other findings aside, so the test does not depend on what
        // else the check says about these questions.
        const auto unstored = [&] {
            const QList<Finding> findings = session().checkFindings(NoPictures());
            return std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
                return f.message == QStringLiteral("изменения на экране не запомнены");
            });
        };
        // The draft is a separate object with the same content, so the comparison goes by content.
        QCOMPARE(unstored(), 0);
        m_draft.onScreen.answers[0] = "changed";
        QCOMPARE(unstored(), 1);
        session().storeQuestionOnScreen();
        QCOMPARE(unstored(), 0);
    }

    // The commands in a seeded random order, as the window gives them, with typing between
    // them. Every step starts from the state its command found (the screen's, for a question
    // thrown away) and ends at the next step's start or the state the command left; undone in
    // reverse the steps go through each command's start back to the first, redone through
    // each command's end to the last.
    void randomCommandsUndoneAndRedone() {
        QList<RecordedStep> steps;
        // The state after a step is read inside the slot, so it is right only if the session
        // announces a step once its change is complete and before the next step begins.
        connect(&session(), &EditSession::stepDone, this,
                [&](const QString& what, const SessionState& before) {
                    steps.append({what, before, session().state()});
                });
        // Does what a window does after a command: puts the stored current question on screen, so
        // that the next round starts without a difference.
        const auto showCurrent = [&] {
            m_draft.onScreen = session().document().table.slot(session().currentQuestion());
        };
        session().openTest(testOf({"one", "two", "three"}), QString());
        showCurrent();
        // The third group is the number of the question and is captured only for steps that
        // concern one. The ending " на экране" marks changes thrown away.
        static const QRegularExpression knownStep(QStringLiteral(
            "^(новый вопрос|вставка вопроса|импорт вопросов|настройки теста|(удаление вопроса|"
            "изменения вопроса|рисунок к вопросу|удаление рисунка вопроса) (\\d+)( на экране)?)$"));
        const QByteArray pictures[] = {"", "a.bmp", "b.jpg"};
        // A fixed seed, so a failure comes back with the same commands.
        QRandomGenerator random(1919);
        QList<RecordedCommand> commands;
        for (int i = 0; i < 500; ++i) {
            // Two states are kept for each round: the stored one, and below it the stored one with
            // the draft put in, which is where the undoing of a discarded draft has to lead.
            const SessionState found = session().state();
            SessionState screen = found;
            if (session().draftDiffers()) {
                Question q = screen.table.slot(found.currentQuestion);
                m_draft.copyQuestionInto(q);
                screen.table.setSlot(found.currentQuestion, q);
            }
            const qsizetype firstStep = steps.size();
            const int count = session().questionCount();
            // Between 1 and the number of questions, or 0 in an empty test.
            const int other = count > 0 ? random.bounded(1, count + 1) : 0;
            // Adding has two of the twelve numbers and so comes up twice as often as the others,
            // which helps to keep questions in the test against the deletes.
            switch (random.bounded(12)) {
                case 0:
                case 1: {
                    const auto place = random.bounded(2) ? EditSession::Place::AtEnd
                                                         : EditSession::Place::AtCurrent;
                    if (session().addQuestion(place) == EditSession::Added::Added)
                        m_draft.onScreen = Question();  // the boxes are cleared
                    break;
                }
                case 2:
                    session().deleteQuestion();
                    showCurrent();
                    break;
                case 3:  // typing, no command
                    // The draft grows and nothing is stored, so a later command finds a difference
                    // to deal with.
                    m_draft.onScreen.answers[random.bounded(AnswersPerQuestion)] +=
                        char('a' + random.bounded(26));
                    break;
                case 4:
                    // The choice is made in the draft first, because the session is not told which
                    // answer it was and reads it from there.
                    m_draft.onScreen.rightAnswer = random.bounded(1, AnswersPerQuestion + 1);
                    session().answerChosen();
                    break;
                case 5:
                    session().storeQuestionOnScreen();
                    break;
                case 6:
                    // One of the three names is empty, so setting a picture also meets the case of
                    // none.
                    session().setPicture(pictures[random.bounded(3)]);
                    break;
                case 7:
                    session().removePicture();
                    break;
                case 8:
                    // Just three possible values, so the same settings are often set again, which
                    // must not make a step.
                    session().setSettings(DefaultSettings(random.bounded(30, 33)));
                    break;
                case 9:  // another question shown, the changes on screen thrown away
                    // Also leaves an empty test alone, where both numbers are 0.
                    if (other == found.currentQuestion) break;
                    // The discard announces a step that holds the typed text, so it can be undone.
                    // It has to come before the move, while the question it belongs to is still
                    // current.
                    session().discardDraft();
                    QVERIFY(session().goTo(other));
                    showCurrent();
                    break;
                case 10:
                    // A plain move, without a discard first. If it is refused the draft stays,
                    // since it still belongs to the question shown.
                    if (session().goTo(other)) showCurrent();
                    break;
                case 11: {
                    QList<Question> imported;
                    for (int k = random.bounded(1, 4); k > 0; --k)
                        imported << question("imported " + QByteArray::number(i));
                    session().appendQuestions(imported);
                    showCurrent();
                    break;
                }
            }
            // The steps this round added; a command may make several, such as storing the draft
            // and then adding a question.
            const QList<RecordedStep> made = steps.mid(firstStep);
            if (made.isEmpty()) {
                // Moves and typing: the stored test is as it was (a first question counts
                // once it is stored).
                QCOMPARE(session().state().table, found.table);
                QCOMPARE(session().state().settings, found.settings);
                if (found.questionCount > 0)
                    QCOMPARE(session().questionCount(), int(found.questionCount));
                continue;
            }
            for (qsizetype k = 0; k < made.size(); ++k) {
                const QRegularExpressionMatch name = knownStep.match(made[k].what);
                QVERIFY2(name.hasMatch(), qPrintable(made[k].what));
                // Steps name the question that was current when the command began, even if another
                // is current afterwards.
                if (name.hasCaptured(3)) QCOMPARE(name.captured(3).toInt(), found.currentQuestion);
                QVERIFY2(made[k].before != made[k].after, qPrintable(made[k].what));
                // The steps of a command form a chain without gaps, so that undoing one leads
                // exactly to where the next one back begins.
                if (k > 0) QCOMPARE(made[k].before, made[k - 1].after);
            }
            const bool thrownAway = made.first().what.endsWith(QStringLiteral(" на экране"));
            // For a discard the first step goes back to the state with the typed text in it,
            // otherwise to the stored state.
            QCOMPARE(made.first().before, thrownAway ? screen : found);
            SessionState left = session().state();
            // Showing another question after throwing the changes away is a move, no step.
            if (thrownAway) left.currentQuestion = found.currentQuestion;
            QCOMPARE(made.last().after, left);
            // Uses the first step's own start, which for a discard is not the stored state the
            // round began with.
            commands.append({firstStep, made.first().before, left});
        }
        // Guards the test itself: with too few commands that made steps, the undoing below would
        // prove little.
        QVERIFY(commands.size() > 200);
        QVERIFY(steps.size() > commands.size());  // stores and throwing away on the way

        QSignalSpy restored(&session(), &EditSession::stateRestored);
        // Cleared so that the check after the undoing shows restoreState() setting the mark again.
        session().setModified(false);
        for (qsizetype c = commands.size() - 1; c >= 0; --c) {
            const qsizetype end =
                c + 1 < commands.size() ? commands[c + 1].firstStep : steps.size();
            // Backwards within the command: if its steps are 7 to 9 and the next begins at 10, the
            // states before 9, 8 and 7 are restored in turn.
            for (qsizetype k = end - 1; k >= commands[c].firstStep; --k)
                session().restoreState(steps[k].before);
            QCOMPARE(session().state(), commands[c].found);
        }
        QCOMPARE(session().state(), commands.first().found);
        QVERIFY(session().isModified());
        // One signal for each step restored; the redoing below has not started yet.
        QCOMPARE(restored.count(), steps.size());

        for (qsizetype c = 0; c < commands.size(); ++c) {
            const qsizetype end =
                c + 1 < commands.size() ? commands[c + 1].firstStep : steps.size();
            // Forwards this time, and with the state after each step, which ends at what the
            // command left.
            for (qsizetype k = commands[c].firstStep; k < end; ++k)
                session().restoreState(steps[k].after);
            QCOMPARE(session().state(), commands[c].left);
        }
        QCOMPARE(session().state(), commands.last().left);
    }

    void commandThatChangesNothingAnnouncesNoStep_data() {
        QTest::addColumn<QString>("command");
        // The text is both the name of the row and the value the test chooses its branch by, so
        // the two places must agree to the letter.
        for (const char* command :
             {"move to another question", "store the question as stored",
              "choose the stored answer", "throw away the question as stored", "the same settings",
              "the same picture", "remove no picture", "delete in an empty test",
              "add to a full test", "import nothing"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void commandThatChangesNothingAnnouncesNoStep() {
        QFETCH(QString, command);
        const bool full = command == "add to a full test";
        const bool empty = command == "delete in an empty test";
        QList<QByteArray> texts{"one", "two"};
        while (full && texts.size() < MaxQuestions) texts << "more";
        // For the empty case the session stays as init() made it.
        if (!empty) session().openTest(testOf(texts), QString());
        // The screen agrees with the stored question 1, so no command finds a draft to store on
        // its way.
        m_draft.onScreen = session().document().table.slot(1);
        // Done before the spy is set, so the step of this first picture is not counted.
        session().setPicture("a.bmp");
        QSignalSpy steps(&session(), &EditSession::stepDone);
        const SessionState before = session().state();
        if (command == "move to another question") {
            // The draft is not refreshed in between: it still holds "one" while question 2 is
            // current, and moving back neither stores it nor makes a step.
            QVERIFY(session().goNext());
            QVERIFY(session().goPrevious());
        } else if (command == "store the question as stored") {
            session().storeQuestionOnScreen();
        } else if (command == "choose the stored answer") {
            session().answerChosen();
        } else if (command == "throw away the question as stored") {
            session().discardDraft();
        } else if (command == "the same settings") {
            session().setSettings(before.settings);
        } else if (command == "the same picture") {
            session().setPicture("a.bmp");
        } else if (command == "remove no picture") {
            // The first call removes the real picture and does make a step, which is cleared away;
            // the second finds none to remove.
            session().removePicture();
            steps.clear();
            session().removePicture();
        } else if (empty) {
            QVERIFY(!session().deleteQuestion());
        } else if (full) {
            QCOMPARE(session().addQuestion(EditSession::Place::AtCurrent),
                     EditSession::Added::TestFull);
        } else {
            QCOMPARE(session().appendQuestions({}), 0);
        }
        QVERIFY(steps.isEmpty());
        // The case left out did change the test by its first removal, so its state cannot equal
        // the one kept before.
        if (command != "remove no picture") QCOMPARE(session().state(), before);
    }
};

QTEST_GUILESS_MAIN(TestEditSession)
#include "test_edit_session.moc"
