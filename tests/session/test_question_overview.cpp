// The question overview's model without a window: its rows and roles read from the session,
// and how it follows every signal of the session, checked by Qt's model tester throughout.

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "core/ansi.h"
#include "session/edit_session.h"
#include "session/question_overview.h"
#include "session/setting_texts.h"

using namespace vopralis;

namespace {

using Model = QuestionOverviewModel;

// Answers from the name alone, so no picture file is needed on disk. Only "missing.bmp" is
// reported as missing, and that gives question 3 of the fixture its error; an empty name counts as
// readable too.
class EveryPictureReadable : public PictureProbe {
public:
    PictureState probe(const QByteArray& name) const override {
        return name == "missing.bmp" ? PictureState::Missing : PictureState::Readable;
    }
};

// Plays the part of the input boxes the session asks for the question on screen. With no typed
// text it echoes the stored question, so nothing looks edited; setting typedText makes the screen
// differ from the table.
class TypedDraft : public DraftView {
public:
    // Not owned. It must be set before the session asks for the draft, because copyQuestionInto()
    // reads the stored question through it.
    const EditSession* session = nullptr;
    QByteArray typedText;  // empty: the boxes show the stored question
    void copyQuestionInto(Question& q) const override {
        const Question& stored = session->document().table.slot(session->currentQuestion());
        // Only the text, the answers and the right answer are written. The picture in q stays as
        // the caller passed it in.
        q.question = typedText.isEmpty() ? stored.question : typedText;
        q.answers = stored.answers;
        q.rightAnswer = stored.rightAnswer;
    }
    bool holdsText() const override { return !typedText.isEmpty(); }
    // The first text equals the AskCount of 2 set in threeQuestions(), the second the 45 passed
    // there to DefaultSettings().
    SettingTexts settingTexts() const override {
        return {QStringLiteral("2"), QStringLiteral("45"), QStringLiteral("90"),
                QStringLiteral("75"), QStringLiteral("60")};
    }
    QString title() const override { return {}; }
};

// Builds a question with five filled answers. A right answer of 0 means that none is chosen. The
// result of ToAnsi() is dereferenced at once, so the text may hold only characters the ANSI
// encoding has.
Question question(const char* utf8, int right, const QByteArray& picture = {}) {
    Question q;
    q.question = *ToAnsi(QString::fromUtf8(utf8));
    q.answers = {"1", "2", "3", "4", "5"};
    q.rightAnswer = right;
    q.picture = picture;
    return q;
}

// One question for each state the tests need: 1 is sound and has two lines, 2 has a readable
// picture but no right answer, 3 has a right answer but a missing picture. Slots count from 1 and
// model rows from 0, so row 2 shows slot 3.
TestFileContent threeQuestions() {
    TestFileContent test;
    test.table.setSlot(1, question("Столица России?\r\nВыберите один ответ.", 2));
    test.table.setSlot(2, question("Самая длинная река?", 0, "river.bmp"));
    test.table.setSlot(3, question("Самое большое озеро?", 1, "missing.bmp"));
    // The count is kept apart from the table, so filling slots is not enough to make the questions
    // part of the test.
    test.questionCount = 3;
    test.settings = DefaultSettings(45);
    test.settings.AskCount = 2;
    return test;
}

}  // namespace

// Each test function, and each of its data rows, gets a fresh session with three questions, a
// model on it and a model tester on that. The tests give commands to the session or the model and
// read the outcome through cell(), while the tester turns any break of the item model rules into a
// failure of the running test.
class TestQuestionOverview : public QObject {
    Q_OBJECT
    EveryPictureReadable m_pictures;
    // A plain member rather than a pointer: the session keeps its address, so init() resets it by
    // assignment and the address stays the same.
    TypedDraft m_draft;
    std::unique_ptr<EditSession> m_session;
    std::unique_ptr<Model> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    EditSession& session() { return *m_session; }
    Model& model() { return *m_model; }
    // Makes a new index on every call, so no index is carried over a change of rows.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) {
        return model().data(model().index(row, column), role);
    }

private slots:
    void init() {
        m_session = std::make_unique<EditSession>(QStringLiteral("/program/"));
        // Drops the text typed by the test before. This also clears the session pointer, which is
        // why the pointer is set only afterwards.
        m_draft = TypedDraft();
        m_draft.session = m_session.get();
        m_session->setDraftView(&m_draft);
        m_session->openTest(threeQuestions(), QStringLiteral("/tests/t.txt"));
        // Built once the test is open, so the model starts with three rows and the opening itself
        // is not among the signals the tests count.
        m_model = std::make_unique<Model>(session(), m_pictures);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Goes against the order of building: the tester watches the model and the model reads the
    // session, so each goes before what it depends on.
    void cleanup() {
        m_tester.reset();
        m_model.reset();
        m_session.reset();
    }

    void rowsAndRoles() {
        QCOMPARE(model().rowCount(), 3);
        QCOMPARE(model().columnCount(), Model::ColumnCount);
        QCOMPARE(cell(0, Model::NumberColumn), QVariant(1));
        // The stored text goes on with "\r\nВыберите один ответ."; the cell stops at the first
        // line break.
        QCOMPARE(cell(0, Model::TextColumn).toString(), QStringLiteral("Столица России?"));
        QCOMPARE(cell(0, Model::AnswerColumn), QVariant(2));
        QCOMPARE(cell(1, Model::AnswerColumn).toString(), QString());
        // The empty cell would tell a screen reader nothing, so the accessible text says in words
        // that there is no answer.
        QCOMPARE(cell(1, Model::AnswerColumn, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("нет ответа"));
        QCOMPARE(cell(0, Model::PictureColumn).toString(), QString());
        QCOMPARE(cell(1, Model::PictureColumn).toString(), QStringLiteral("есть"));
        // The cell says only that there is a picture; its file name is left to the tooltip.
        QCOMPARE(cell(1, Model::PictureColumn, Qt::ToolTipRole).toString(),
                 QStringLiteral("river.bmp"));
        // The worst finding: an error before a warning; none for a sound question.
        QCOMPARE(cell(0, Model::FindingColumn).toString(), QString());
        // A question without findings gives -1 here, not an empty variant, so the role can be read
        // as a number for every row. It is asked of column 0, not of the finding column.
        QCOMPARE(cell(0, 0, Model::SeverityRole), QVariant(-1));
        QCOMPARE(cell(1, 0, Model::SeverityRole), QVariant(int(Severity::Error)));
        QVERIFY(!cell(1, Model::FindingColumn).toString().isEmpty());
        QVERIFY(cell(1, Model::FindingColumn, Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("ошибка: ")));
        // This question has a right answer, so its error comes from the picture that the probe
        // reports as missing.
        QCOMPARE(cell(2, 0, Model::SeverityRole), QVariant(int(Severity::Error)));
        QCOMPARE(cell(0, 0, Model::CurrentRole), QVariant(true));
        QCOMPARE(cell(1, 0, Model::CurrentRole), QVariant(false));
        // The role gives the session's number of the question, counted from 1, so callers need not
        // add one to the row.
        QCOMPARE(cell(2, 0, Model::QuestionRole), QVariant(3));
        QCOMPARE(model().headerData(Model::TextColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Вопрос"));
    }

    void longTextIsCut() {
        Question q = question("", 1);
        q.question = QByteArray(5000, 'x');
        // Writes to the table directly, without a session command. The check below therefore holds
        // only if the model reads the text when it is asked for it.
        session().document().table.setSlot(1, q);
        const QString shown = cell(0, Model::TextColumn).toString();
        // The one extra character is the ellipsis, U+2026, put after ShownTextLength characters of
        // the text.
        QCOMPARE(shown.size(), Model::ShownTextLength + 1);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // Blank lines before the text are passed over.
        q.question = "\r\n  \r\nText\r\nmore";
        // The first line is empty and the second holds two spaces, so the third, "Text", is shown;
        // "more" after it is left out.
        session().document().table.setSlot(1, q);
        QCOMPARE(cell(0, Model::TextColumn).toString(), QStringLiteral("Text"));
    }

    // What the model tells its views after each command of the session.
    void followsTheSession_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("rows");
        // This column and the next count signals, not rows: a block of rows that comes or goes
        // together is one signal.
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("new question") << "new" << 4 << 1 << 0 << "Столица России?";
        QTest::newRow("inserted question") << "insert" << 4 << 1 << 0 << "Столица России?";
        QTest::newRow("deleted question") << "delete" << 2 << 0 << 1 << "Самая длинная река?";
        // Two questions are added, 3 + 2 = 5 rows, but the views hear of them in a single
        // insertion.
        QTest::newRow("appended questions") << "append" << 5 << 1 << 0 << "Столица России?";
        QTest::newRow("question stored") << "store" << 3 << 0 << 0 << "Изменён";
        QTest::newRow("answer chosen") << "answer" << 3 << 0 << 0 << "Изменён";
        QTest::newRow("picture") << "picture" << 3 << 0 << 0 << "Столица России?";
        // Going from three rows to one is a single removal; the row that stays is then reported as
        // changed, since it shows another question.
        QTest::newRow("another test") << "open" << 1 << 0 << 1 << "Один";
        QTest::newRow("new test") << "clear" << 0 << 0 << 1 << "";
        QTest::newRow("state restored") << "restore" << 3 << 0 << 0 << "Самая длинная река?";
        QTest::newRow("moved") << "move" << 3 << 0 << 0 << "Самая длинная река?";
        QTest::newRow("copied") << "copy" << 4 << 1 << 0 << "Столица России?";
        // Questions 1 and 2 go in one removal, and the former question 3 moves up to row 0.
        QTest::newRow("several deleted")
            << "delete several" << 1 << 0 << 1 << "Самое большое озеро?";
        QTest::newRow("replaced") << "replace" << 3 << 0 << 0 << "Столица Франции?";
    }
    void followsTheSession() {
        QFETCH(QString, command);
        QFETCH(int, rows);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(QString, firstText);
        // The spies start after init(), so they see only what the command under test causes.
        QSignalSpy rowsInserted(&model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy rowsRemoved(&model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        const SessionState first = session().state();
        if (command == "new") session().addQuestion(EditSession::Place::AtEnd);
        if (command == "insert") {
            // Leaves question 1 first, so the new question cannot land in row 0 and the first text
            // stays as it was.
            session().goTo(2);
            session().addQuestion(EditSession::Place::AtCurrent);
        }
        if (command == "delete") session().deleteQuestion();
        if (command == "append") session().appendQuestions({question("А", 1), question("Б", 2)});
        if (command == "store" || command == "answer") {
            // Choosing an answer must store the typed text just as the plain store command does,
            // so both rows expect "Изменён" in the table.
            m_draft.typedText = *ToAnsi(QStringLiteral("Изменён"));
            command == "store" ? session().storeQuestionOnScreen() : session().answerChosen();
        }
        if (command == "picture") session().setPicture("p.bmp");
        if (command == "open") {
            TestFileContent other;
            other.table.setSlot(1, question("Один", 1));
            other.questionCount = 1;
            session().openTest(std::move(other), QStringLiteral("/tests/o.txt"));
        }
        if (command == "clear") session().clearTest();
        if (command == "restore") {
            SessionState moved = first;
            // Two questions change places in a copy of the state. Restoring it alters contents but
            // not the number of rows, so changed data is expected and no insertion or removal.
            std::swap(moved.table.mutableSlot(1)[0], moved.table.mutableSlot(2)[0]);
            session().restoreState(moved);
        }
        if (command == "move") session().moveQuestionsBy({2}, -1);
        if (command == "copy") session().copyQuestion();
        if (command == "delete several") session().deleteQuestions({1, 2});
        // Case is ignored and ё counts as е. Of the three questions only the first holds "России",
        // so only its text becomes "Столица Франции?".
        if (command == "replace")
            session().replaceAll(TextSearch({*ToAnsi(QStringLiteral("России")),
                                             SearchScope::Questions, false, true}),
                                 *ToAnsi(QStringLiteral("Франции")));
        QCOMPARE(model().rowCount(), rows);
        QCOMPARE(model().rowCount(), session().questionCount());
        QCOMPARE(rowsInserted.count(), inserted);
        QCOMPARE(rowsRemoved.count(), removed);
        if (rows > 0) QCOMPARE(cell(0, Model::TextColumn).toString(), firstText);
        // After clearing there is no row left to refresh. Every other command must report changed
        // data, even one that also inserts or removes rows.
        if (command != "clear") QVERIFY(!changed.isEmpty());
        // The current question is marked where the session has it.
        for (int row = 0; row < rows; ++row)
            QCOMPARE(cell(row, 0, Model::CurrentRole).toBool(),
                     row + 1 == session().currentQuestion());
    }

    void currentFollows() {
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        QVERIFY(session().goTo(3));
        // The rows of the question left and of the one shown.
        QCOMPARE(changed.count(), 2);
        // The first argument of dataChanged is the top left index. The row that loses the mark, 0,
        // is reported before the row that gains it, 2.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(cell(2, 0, Model::CurrentRole), QVariant(true));
    }

    void typingMarksTheFinding() {
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        // The draft must hold the text before the session is told, because draftEdited() carries
        // no text itself.
        m_draft.typedText = "typed";
        session().draftEdited();
        QCOMPARE(changed.count(), 1);
        // One signal, starting at the finding cell of the current row: typing changes no other
        // column.
        QCOMPARE(changed.first().at(0).toModelIndex(), model().index(0, Model::FindingColumn));
        QCOMPARE(cell(0, Model::FindingColumn).toString(),
                 QStringLiteral("изменения на экране не запомнены"));
        // Nothing of the stored text changes until it is stored.
        QCOMPARE(cell(0, Model::TextColumn).toString(), QStringLiteral("Столица России?"));
    }

    void dropMovesQuestions_data() {
        QTest::addColumn<QList<int>>("dragged");
        // Follows Qt's convention for drops: a valid parent with row -1 is a drop onto an item, a
        // row without a parent is a drop before that row, and neither is a drop on the empty
        // space.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("onto");          // a row dropped onto, or -1 between rows
        QTest::addColumn<QList<int>>("order");  // the old numbers in their new places
        // A drop onto a row puts the questions before it, so 3 dropped onto row 0 gives 3, 1, 2.
        QTest::newRow("onto the first") << QList<int>{3} << -1 << 0 << QList<int>{3, 1, 2};
        // Row 2 is the place before question 3 as counted before the move. Question 1 taken out
        // and put there gives 2, 1, 3.
        QTest::newRow("between rows") << QList<int>{1} << 2 << -1 << QList<int>{2, 1, 3};
        QTest::newRow("past the last") << QList<int>{1, 2} << -1 << -1 << QList<int>{3, 1, 2};
        QTest::newRow("onto itself") << QList<int>{2} << -1 << 1 << QList<int>{1, 2, 3};
    }
    void dropMovesQuestions() {
        QFETCH(QList<int>, dragged);
        QFETCH(int, row);
        QFETCH(int, onto);
        QFETCH(QList<int>, order);
        // A copy, so the slots can be compared with their old contents after the session has moved
        // them.
        const QuestionTable before = session().document().table;
        QModelIndexList indexes;
        for (int n : dragged) indexes << model().index(n - 1, Model::TextColumn);
        // mimeData() hands its result over to the caller, who has to delete it.
        std::unique_ptr<QMimeData> data(model().mimeData(indexes));
        QCOMPARE(Model::numbersIn(data.get()), dragged);
        QSignalSpy moved(&model(), &Model::questionsMoved);
        QSignalSpy steps(&session(), &EditSession::stepDone);
        const QModelIndex parent = onto >= 0 ? model().index(onto, 0) : QModelIndex();
        QVERIFY(model().canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
        // The view is told not to remove the dragged rows: the session moved them.
        QVERIFY(!model().dropMimeData(data.get(), Qt::MoveAction, row, 0, parent));
        // order[i] is the old number of the question now in slot i + 1: with 3, 1, 2 the first
        // slot must equal the old slot 3.
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(session().document().table.slot(i + 1), before.slot(order[i]));
        const bool changes = order != QList<int>{1, 2, 3};
        // One drop is one step of the session however many questions it carries; a drop that
        // leaves the order as it was makes none.
        QCOMPARE(moved.count(), changes ? 1 : 0);
        QCOMPARE(steps.count(), changes ? 1 : 0);
        // The same data at the same place is refused as a copy: dragging only moves questions.
        QVERIFY(!model().canDropMimeData(data.get(), Qt::CopyAction, row, 0, parent));
    }
};

// Runs without a GUI application, which is enough because the model and session need no window.
QTEST_GUILESS_MAIN(TestQuestionOverview)
#include "test_question_overview.moc"
