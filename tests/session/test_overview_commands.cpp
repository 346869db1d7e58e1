// The commands of the question overview and of the search on a session without a window:
// what they make of the table and of the saved file, what they announce, and that
// restoring the state before their one step (what "Отменить" does) undoes them.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ansi.h"
#include "document/file_reader.h"
#include "document/file_writer.h"
#include "session/edit_session.h"
#include "session/setting_texts.h"

using namespace vopralis;

namespace {

// Each value stands for one call on EditSession, chosen in the switch of commandIsOneStep():
// moveQuestions(), moveQuestionsBy(), copyQuestion() and deleteQuestions().
enum class Command { MoveBefore, MoveBy, Copy, Delete };

// The boxes of the window as plain values: they show the current question as stored unless
// a test types into them.
class ShownDraft : public DraftView {
public:
    // Not owned. It has to be set before copyQuestionInto() runs even when typed holds a question,
    // because value_or() evaluates its argument, the stored question, in either case.
    const EditSession* session = nullptr;
    // A value here plays the part of typing that is not stored yet; empty means the boxes mirror
    // the table.
    std::optional<Question> typed;

    // Overwrites only the text, the answers and the correct answer. Whatever else q carries, such
    // as its picture, stays as the caller passed it.
    void copyQuestionInto(Question& q) const override {
        const Question shown =
            typed.value_or(session->document().table.slot(session->currentQuestion()));
        q.question = shown.question;
        q.answers = shown.answers;
        q.rightAnswer = shown.rightAnswer;
    }
    bool holdsText() const override { return typed.has_value(); }
    SettingTexts settingTexts() const override {
        return {QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("90"),
                QStringLiteral("75"), QStringLiteral("60")};
    }
    QString title() const override { return {}; }
};

// Builds a question that can be told from the others by its letter. For 'B' this gives the text "B
// question", the answers "B1", "B2" and so on, and correct answer 2, since 'B' - 'A' is 1 and
// numbering starts at 1. Letters must not come before 'A', or the remainder could turn negative.
Question question(char letter) {
    Question q;
    q.question = QByteArray(1, letter) + " question";
    for (int k = 0; k < AnswersPerQuestion; ++k)
        q.answers[k] = QByteArray(1, letter) + QByteArray::number(k + 1);
    q.rightAnswer = (letter - 'A') % AnswersPerQuestion + 1;
    // Only B has a picture, so the rows where B is the current question also show whether a
    // picture travels with its question.
    if (letter == 'B') q.picture = "b.bmp";
    return q;
}

// "ABCDE": the first letters of the questions' texts, in order.
QByteArray lettersOf(const QuestionTable& table, int count) {
    // Slots are numbered from 1. A question with an empty text adds no letter, so a gap in the
    // table makes the string shorter than count.
    QByteArray letters;
    for (int n = 1; n <= count; ++n) letters += table.slot(n).question.left(1);
    return letters;
}

}  // namespace

// Lets Command be a column type for addColumn() and QFETCH. The macro has to stand outside any
// namespace and ahead of the first use as test data.
Q_DECLARE_METATYPE(Command)

class TestOverviewCommands : public QObject {
    Q_OBJECT
    ShownDraft m_draft;
    // Declared after m_draft so that it is destroyed first: the session was given a pointer to the
    // draft in init().
    std::unique_ptr<EditSession> m_session;

    EditSession& session() { return *m_session; }

    // Opens a test with one question per letter and makes question `current` the current one.
    // "ABC" fills slots 1 to 3 and sets the count to 3.
    void open(const QByteArray& letters, int current) {
        TestFileContent test;
        for (int i = 0; i < letters.size(); ++i) test.table.setSlot(i + 1, question(letters[i]));
        test.questionCount = static_cast<std::uint8_t>(letters.size());
        test.settings = DefaultSettings(45);
        session().openTest(std::move(test), QStringLiteral("/tests/t.txt"));
        // A false from goTo() is accepted for question 1 only; for another number it means the row
        // would start from the wrong question.
        QVERIFY(session().goTo(current) || current == 1);
    }

    // The order as a saved file holds it.
    QByteArray savedLetters() {
        QTemporaryDir dir;
        // The writer gets a local copy and not the session's own object, since the caller goes on
        // to check isModified() on that session.
        TestDocument doc = session().document();
        const QString file = dir.filePath(QStringLiteral("saved.txt"));
        QString error;
        // A failed write or read returns its message in place of the letters, so the comparison in
        // the caller fails and shows the reason.
        if (!WriteTestFile(doc, file, &error)) return error.toUtf8();
        TestFileError readError;
        const std::optional<TestFileContent> read = ReadTestFile(file, &readError);
        if (!read) return readError.message.toUtf8();
        return lettersOf(read->table, read->questionCount);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no row sees the table,
    // the steps or the typing of the one before.
    void init() {
        m_session = std::make_unique<EditSession>(QStringLiteral("/program/"));
        m_draft = ShownDraft();
        // Has to follow the assignment above, which resets the pointer to null, and come before
        // setDraftView(), so that the session is never handed a draft that cannot reach its table.
        m_draft.session = m_session.get();
        m_session->setDraftView(&m_draft);
    }

    void commandIsOneStep_data() {
        QTest::addColumn<QByteArray>("letters");
        QTest::addColumn<int>("current");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QList<int>>("numbers");
        // A question number for MoveBefore, a signed offset for MoveBy, and an unused 0 for Copy
        // and Delete.
        QTest::addColumn<int>("argument");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("currentAfter");
        // The numbers the moved questions have afterwards, in ascending order; empty when the move
        // is refused or changes nothing. Copy and Delete rows leave it empty and it is not
        // compared for them.
        QTest::addColumn<QList<int>>("movedTo");

        using C = Command;
        using L = QList<int>;
        // Drag and drop: before question `argument`.
        QTest::newRow("drop 5 before 1") << QByteArray("ABCDE") << 5 << C::MoveBefore << L{5} << 1
                                         << QByteArray("EABCD") << 1 << L{1};
        // The target 6 is one past the last of five questions and means the end. The current
        // question B is not the one moved, yet its number falls from 2 to 1.
        QTest::newRow("drop 1 after the last") << QByteArray("ABCDE") << 2 << C::MoveBefore << L{1}
                                               << 6 << QByteArray("BCDEA") << 1 << L{5};
        // The numbers come as 4, 2 but B still lands ahead of D: moved questions keep their order
        // in the table, not the order of the list.
        QTest::newRow("drop 2 and 4 before 1")
            << QByteArray("ABCDE") << 4 << C::MoveBefore << L{4, 2} << 1 << QByteArray("BDACE") << 2
            << L{1, 2};
        // The target counts in the old numbering. With A and C taken out, E stands at 3, so the
        // pair goes to 3 and 4 and E is 5 again.
        QTest::newRow("drop 1 and 3 before 5")
            << QByteArray("ABCDE") << 3 << C::MoveBefore << L{1, 3} << 5 << QByteArray("BDACE") << 4
            << L{3, 4};
        QTest::newRow("drop where it stands") << QByteArray("ABCDE") << 3 << C::MoveBefore << L{3}
                                              << 3 << QByteArray("ABCDE") << 3 << L{};
        QTest::newRow("drop out of range") << QByteArray("ABC") << 1 << C::MoveBefore << L{4} << 1
                                           << QByteArray("ABC") << 1 << L{};
        // "Переместить вопрос выше" and "ниже".
        QTest::newRow("up") << QByteArray("ABCDE") << 3 << C::MoveBy << L{3} << -1
                            << QByteArray("ACBDE") << 2 << L{2};
        QTest::newRow("down") << QByteArray("ABCDE") << 3 << C::MoveBy << L{3} << 1
                              << QByteArray("ABDCE") << 4 << L{4};
        // The current question B is outside the block. C and D pass over it, which takes it from 2
        // to 4.
        QTest::newRow("a block up") << QByteArray("ABCDE") << 2 << C::MoveBy << L{3, 4} << -1
                                    << QByteArray("ACDBE") << 4 << L{2, 3};
        // Each question changes places with its own lower neighbour: A with B, C with D. The gap
        // between the two stays.
        QTest::newRow("two apart down") << QByteArray("ABCDE") << 1 << C::MoveBy << L{1, 3} << 1
                                        << QByteArray("BADCE") << 2 << L{2, 4};
        // A cannot go higher, so the whole call is refused; B does not move on its own.
        QTest::newRow("up from the first") << QByteArray("ABC") << 1 << C::MoveBy << L{1, 2} << -1
                                           << QByteArray("ABC") << 1 << L{};
        QTest::newRow("down from the last")
            << QByteArray("ABC") << 3 << C::MoveBy << L{3} << 1 << QByteArray("ABC") << 3 << L{};
        // "Копировать вопрос".
        QTest::newRow("copy") << QByteArray("ABC") << 2 << C::Copy << L{} << 0 << QByteArray("ABBC")
                              << 3 << L{};
        QTest::newRow("copy the last")
            << QByteArray("ABC") << 3 << C::Copy << L{} << 0 << QByteArray("ABCC") << 4 << L{};
        // Several deleted at once.
        QTest::newRow("delete two, current among them")
            << QByteArray("ABCDE") << 2 << C::Delete << L{2, 4} << 0 << QByteArray("ACE") << 2
            << L{};
        // E stays current; two questions before it are gone, so 5 becomes 3.
        QTest::newRow("delete two before the current")
            << QByteArray("ABCDE") << 5 << C::Delete << L{1, 2} << 0 << QByteArray("CDE") << 3
            << L{};
        // Nothing follows the deleted current question, so the last one left, 3, becomes current.
        QTest::newRow("delete the last ones") << QByteArray("ABCDE") << 5 << C::Delete << L{4, 5}
                                              << 0 << QByteArray("ABC") << 3 << L{};
        // An empty test has current question 0. The list is unsorted on purpose of coverage: the
        // order of the numbers must not matter.
        QTest::newRow("delete all")
            << QByteArray("ABC") << 2 << C::Delete << L{3, 1, 2} << 0 << QByteArray("") << 0 << L{};
    }
    void commandIsOneStep() {
        QFETCH(QByteArray, letters);
        QFETCH(int, current);
        QFETCH(Command, command);
        QFETCH(QList<int>, numbers);
        QFETCH(int, argument);
        QFETCH(QByteArray, result);
        QFETCH(int, currentAfter);
        QFETCH(QList<int>, movedTo);
        open(letters, current);
        const SessionState found = session().state();
        // Compared later for moves and copies only, because after a deletion the current number
        // may belong to another question.
        const Question currentQuestion = session().document().table.slot(current);
        // The spies are attached after open(), so signals sent while the test is opened and the
        // current question is chosen are not counted.
        QSignalSpy steps(&session(), &EditSession::stepDone);
        QSignalSpy rewritten(&session(), &EditSession::tableRewritten);

        switch (command) {
            case Command::MoveBefore:
                QCOMPARE(session().moveQuestions(numbers, argument), movedTo);
                break;
            case Command::MoveBy:
                QCOMPARE(session().moveQuestionsBy(numbers, argument), movedTo);
                break;
            case Command::Copy:
                QCOMPARE(session().copyQuestion(), EditSession::Copied::Copied);
                break;
            case Command::Delete:
                QCOMPARE(session().deleteQuestions(numbers), int(numbers.size()));
                break;
        }
        QCOMPARE(lettersOf(session().document().table, session().questionCount()), result);
        QCOMPARE(session().currentQuestion(), currentAfter);
        // Nothing beyond the count is left in the table.
        QVERIFY(session().document().table.slot(result.size() + 1).isEmpty());
        QCOMPARE(savedLetters(), result);
        // The letters of each starting test are all different, so a change of order or count
        // always shows in the string.
        const bool changed = result != letters;
        // However many questions a command touches, it announces one step and one rewrite; a
        // command that changes nothing announces neither and leaves the test unmodified.
        QCOMPARE(steps.count(), changed ? 1 : 0);
        QCOMPARE(rewritten.count(), changed ? 1 : 0);
        QCOMPARE(session().isModified(), changed);
        // Without a step there is no earlier state to restore, and steps.first() needs at least
        // one entry.
        if (!changed) return;
        // A moved or copied question is whole: texts, answers, correct answer, picture.
        if (command != Command::Delete)
            QCOMPARE(session().document().table.slot(currentAfter), currentQuestion);

        // The second argument of stepDone is the state from before the step; restoring it must
        // give back exactly what was found after open().
        session().restoreState(steps.first().at(1).value<SessionState>());
        QCOMPARE(session().state(), found);
    }

    void questionOnScreenIsStoredFirst_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QByteArray>("typedLands");
        QTest::newRow("move") << Command::MoveBy << 2 << QByteArray("Btyped");
        QTest::newRow("copy") << Command::Copy << 2 << QByteArray("Btyped");
        // Deleted with it: undoing the deletion brings the typing back.
        QTest::newRow("delete") << Command::Delete << 2 << QByteArray("");
    }
    void questionOnScreenIsStoredFirst() {
        QFETCH(Command, command);
        QFETCH(int, steps);
        QFETCH(QByteArray, typedLands);
        open("ABC", 2);
        // Differs from the stored B only in its text, so the text alone shows where the typing
        // went.
        Question typed = question('B');
        typed.question = "Btyped";
        m_draft.typed = typed;
        QSignalSpy done(&session(), &EditSession::stepDone);
        if (command == Command::MoveBy) QVERIFY(!session().moveQuestionsBy({2}, 1).isEmpty());
        if (command == Command::Copy) session().copyQuestion();
        if (command == Command::Delete) QCOMPARE(session().deleteQuestions({2}), 1);
        // From here the draft mirrors the table again, so the checks and the restore below see
        // stored text only.
        m_draft.typed.reset();
        QCOMPARE(done.count(), steps);
        // All texts are gathered because the typed one changes its number: the move down by one
        // takes it from 2 to 3.
        QByteArrayList texts;
        for (int n = 1; n <= session().questionCount(); ++n)
            texts << session().document().table.slot(n).question;
        QCOMPARE(texts.contains(typedLands), !typedLands.isEmpty());
        // The step of the command itself goes back to the test with the typing stored.
        // Undoing the command's own step brings the typing back: stored by a move or a copy
        // before it, thrown away by the deletion.
        const qsizetype withTyping = command == Command::Delete ? 0 : done.count() - 1;
        session().restoreState(done.at(withTyping).at(1).value<SessionState>());
        QCOMPARE(session().document().table.slot(2).question, QByteArray("Btyped"));
    }

    void copyInAFullTest() {
        TestFileContent test;
        // Equal questions are enough here, as only the count decides the refusal.
        for (int n = 1; n <= MaxQuestions; ++n) test.table.setSlot(n, question('A'));
        test.questionCount = MaxQuestions;
        session().openTest(std::move(test), QStringLiteral("/tests/full.txt"));
        QSignalSpy steps(&session(), &EditSession::stepDone);
        QCOMPARE(session().copyQuestion(), EditSession::Copied::TestFull);
        QCOMPARE(session().questionCount(), MaxQuestions);
        QVERIFY(steps.isEmpty());
        QVERIFY(!session().isModified());
    }

    void copyWithoutAQuestion() {
        // No test is opened after init(), so the count is 0 and the answer must be NoQuestion, not
        // TestFull.
        QCOMPARE(session().copyQuestion(), EditSession::Copied::NoQuestion);
        QCOMPARE(session().questionCount(), 0);
    }

    void replaceAll_data() {
        QTest::addColumn<QByteArray>("pattern");
        // Travels as an int and is turned back into SearchScope when the search is built, which
        // spares a metatype declaration.
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("foldYo");
        QTest::addColumn<QByteArray>("replacement");
        // Counts hits, not questions: the first row finds two in question 1's text, one in its
        // answer and one in question 2's text, 4 in all.
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QByteArrayList>("texts");  // question 1's text and answer 1, question 2's
        // The table holds ANSI bytes, so pattern, replacement and expected texts are converted
        // alike. The result is dereferenced unchecked; the literals must be representable in that
        // code page.
        const auto s = [](const char* utf8) { return *ToAnsi(QString::fromUtf8(utf8)); };
        QTest::newRow("everywhere, any case")
            << s("ёлка") << int(SearchScope::QuestionsAndAnswers) << false << true << s("ель") << 4
            << QByteArrayList{s("ель и ель"), s("ель"), s("ель"), s("пихта")};
        // Folding ё and е does not loosen the case: "елка" and "ЁЛКА" stay, and only the two
        // "Ёлка" are hits.
        QTest::newRow("case kept")
            << s("Ёлка") << int(SearchScope::QuestionsAndAnswers) << true << true << s("ель") << 2
            << QByteArrayList{s("ель и елка"), s("ЁЛКА"), s("ель"), s("пихта")};
        QTest::newRow("ё is not е")
            << s("ёлка") << int(SearchScope::QuestionsAndAnswers) << false << false << s("ель") << 3
            << QByteArrayList{s("ель и елка"), s("ель"), s("ель"), s("пихта")};
        QTest::newRow("questions only")
            << s("ёлка") << int(SearchScope::Questions) << false << true << s("ель") << 3
            << QByteArrayList{s("ель и ель"), s("ЁЛКА"), s("ель"), s("пихта")};
        QTest::newRow("answers only")
            << s("ёлка") << int(SearchScope::Answers) << false << true << s("ель") << 1
            << QByteArrayList{s("Ёлка и елка"), s("ель"), s("Ёлка"), s("пихта")};
        QTest::newRow("nothing found")
            << s("сосна") << int(SearchScope::QuestionsAndAnswers) << false << true << s("ель") << 0
            << QByteArrayList{s("Ёлка и елка"), s("ЁЛКА"), s("Ёлка"), s("пихта")};
        // One letter becomes two, so the text grows around the hit. Ё stays because folding is
        // off.
        QTest::newRow("by a longer text")
            << s("е") << int(SearchScope::Questions) << false << false << s("ee") << 1
            << QByteArrayList{s("Ёлка и eeлка"), s("ЁЛКА"), s("Ёлка"), s("пихта")};
    }
    void replaceAll() {
        QFETCH(QByteArray, pattern);
        QFETCH(int, scope);
        QFETCH(bool, matchCase);
        QFETCH(bool, foldYo);
        QFETCH(QByteArray, replacement);
        QFETCH(int, replaced);
        QFETCH(QByteArrayList, texts);
        TestFileContent test;
        Question first = question('A');
        first.question = *ToAnsi(QStringLiteral("Ёлка и елка"));
        first.answers[0] = *ToAnsi(QStringLiteral("ЁЛКА"));
        Question second = question('B');
        second.question = *ToAnsi(QStringLiteral("Ёлка"));
        second.answers[0] = *ToAnsi(QStringLiteral("пихта"));
        test.table.setSlot(1, first);
        test.table.setSlot(2, second);
        test.questionCount = 2;
        session().openTest(std::move(test), QStringLiteral("/tests/t.txt"));
        const SessionState found = session().state();
        QSignalSpy steps(&session(), &EditSession::stepDone);

        const TextSearch search({pattern, SearchScope(scope), matchCase, foldYo});
        QCOMPARE(session().replaceAll(search, replacement), replaced);
        const QuestionTable& table = session().document().table;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QByteArrayList{table.slot(1).question, table.slot(1).answers[0],
                                 table.slot(2).question, table.slot(2).answers[0]}),
                 texts);
        // The saved file holds the replaced texts.
        QTemporaryDir dir;
        TestDocument doc = session().document();
        QString error;
        QVERIFY(WriteTestFile(doc, dir.filePath("t.txt"), &error));
        TestFileError readError;
        const auto read = ReadTestFile(dir.filePath("t.txt"), &readError);
        QVERIFY(read);
        QCOMPARE(read->table.slot(2).question, texts[2]);
        // All hits together make one step, so a single restore undoes the whole replacement.
        QCOMPARE(steps.count(), replaced > 0 ? 1 : 0);
        if (replaced == 0) return;
        session().restoreState(steps.first().at(1).value<SessionState>());
        QCOMPARE(session().state(), found);
    }

    void replaceOneHit() {
        open("ABC", 1);
        const TextSearch search({"question", SearchScope::Questions, false, true});
        // The search starts at question 2, so the same word in question 1 is passed over.
        const std::optional<TextHit> hit =
            search.next(session().document().table, 3, {2, 0, 0, 0}, true);
        QVERIFY(hit);
        // In "B question" the word starts at offset 2, after the letter and the space, and is 8
        // bytes long.
        QCOMPARE(*hit, (TextHit{2, 0, 2, 8}));
        const SessionState found = session().state();
        QSignalSpy steps(&session(), &EditSession::stepDone);
        QVERIFY(session().replaceHit(search, *hit, "item"));
        QCOMPARE(session().document().table.slot(2).question, QByteArray("B item"));
        QCOMPARE(session().document().table.slot(3).question, QByteArray("C question"));
        // Replaced already: not there any more.
        QVERIFY(!session().replaceHit(search, *hit, "item"));
        // The refused second call adds no step. By then the text is "B item", 6 bytes, which no
        // longer has the word at the stored place.
        QCOMPARE(steps.count(), 1);
        session().restoreState(steps.first().at(1).value<SessionState>());
        QCOMPARE(session().state(), found);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc file is included below because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestOverviewCommands)
#include "test_overview_commands.moc"
