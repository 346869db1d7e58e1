// The checker on small tests: one row for each finding it can give, and clean tests that give
// none. Pictures come from a table instead of a folder.

#include <QHash>
#include <QSet>
#include <QTest>

#include "core/ansi.h"
#include "document/checker.h"

using namespace vopralis;

namespace {

// value() throws if a character has no Windows-1251 byte, so the texts of these tests must keep to
// that code page.
QByteArray ansi(const QString& text) { return ToAnsi(text).value(); }

// Pictures by name: "ok.bmp" and "Рис 1.jpg" can be shown, "bad.bmp" cannot, every other
// name is missing. Remembers the names it was asked about.
class TablePictureProbe : public PictureProbe {
public:
    PictureState probe(const QByteArray& name) const override {
        asked.insert(name);
        // Built at the first call and shared by all probes. The keys are Windows-1251 bytes, as
        // the names in a question are, so the Cyrillic name goes through ansi().
        static const QHash<QByteArray, PictureState> table = {
            {"ok.bmp", PictureState::Readable},
            {ansi(QStringLiteral("Рис 1.jpg")), PictureState::Readable},
            {"bad.bmp", PictureState::Unreadable},
        };
        return table.value(name, PictureState::Missing);
    }
    // Mutable because probe() is const; picturesAreAskedOnlyForBareNames() reads it after the
    // check.
    mutable QSet<QByteArray> asked;
};

// right counts from 1, and 0 means that no answer is marked.
Question question(const QString& text, const QStringList& answers, int right,
                  const QString& picture = {}) {
    Question q;
    q.question = ansi(text);
    // value() gives an empty string past the end of the list, so {"1"} makes one answer with text
    // and four empty ones.
    for (int k = 0; k < AnswersPerQuestion; ++k) q.answers[k] = ansi(answers.value(k));
    q.rightAnswer = right;
    q.picture = ansi(picture);
    return q;
}

// Gives no finding: it has a text, five different answers, the second marked as correct, and no
// picture.
Question good() {
    return question(QStringLiteral("Сколько будет 2+2?"),
                    {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                     QStringLiteral("22"), QStringLiteral("Не знаю")},
                    2);
}

// The same answers under another text: two questions of a test differ in their texts.
Question otherGood() {
    Question q = good();
    q.question = ansi(QStringLiteral("Сколько будет 2+2 в четверичной системе?"));
    return q;
}

// The fixed text differs from those of good() and otherGood(), so one such question beside them
// gives no finding about equal texts.
Question goodWithAnswers(const QStringList& answers, int right = 2) {
    return question(QStringLiteral("Вопрос"), answers, right);
}

// Order of the values: questions to ask, time, then the percentages for the grades 5, 4 and 3.
TestSettings withSettings(int ask, int time, int g5, int g4, int g3) {
    return SettingsFromValues({ask, time, g5, g4, g3});
}

// It asks 2 questions, so a row that uses it needs at least two; with one question the warning
// about the ask count would join the expected ones.
TestSettings goodSettings() { return withSettings(2, 10, 90, 70, 50); }

// n is the question's number from 1, or 0 for a finding about the whole test.
Finding error(int n, const QString& message) { return {n, Severity::Error, message}; }
Finding warning(int n, const QString& message) { return {n, Severity::Warning, message}; }

// One line for each finding, number, severity and message, so that a failed comparison shows
// readable text.
QString describe(const QList<Finding>& findings) {
    QStringList lines;
    for (const Finding& f : findings)
        lines
            << QStringLiteral("%1 %2 %3").arg(f.question).arg(SeverityName(f.severity), f.message);
    return lines.join(u'\n');
}

}  // namespace

// Lets QVariant carry the settings as a column of the data table.
Q_DECLARE_METATYPE(TestSettings)

class TestChecker : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void slotsBeyondTheCountAreNotChecked();
    void picturesAreAskedOnlyForBareNames();
    void errorsDecideTheOutcome();
};

// The rows start from settings and questions without findings and change what the row is about.
// The expected list is complete and in order, so an extra finding fails a row as surely as a lost
// one.
void TestChecker::findings_data() {
    QTest::addColumn<TestSettings>("settings");
    QTest::addColumn<QList<Question>>("questions");
    QTest::addColumn<QList<Finding>>("expected");
    const QList<Finding> none;
    const TestSettings s = goodSettings();

    QTest::newRow("clean") << s << QList<Question>{good(), otherGood()} << none;
    QTest::newRow("clean: readable picture")
        << s
        << QList<Question>{question(QStringLiteral("Что на рисунке?"),
                                    {QStringLiteral("Круг"), QStringLiteral("Квадрат"),
                                     QStringLiteral("Ромб"), QStringLiteral("Овал"),
                                     QStringLiteral("Точка")},
                                    1, QStringLiteral("Рис 1.jpg")),
                           good()}
        << none;
    // The name x.b has three characters. The probe would call it missing, so a clean result shows
    // that it was not looked up.
    QTest::newRow("clean: a picture name under four characters is no picture")
        << s
        << QList<Question>{question(QStringLiteral("В"),
                                    {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в"),
                                     QStringLiteral("г"), QStringLiteral("д")},
                                    1, QStringLiteral("x.b")),
                           good()}
        << none;
    // Spaces inside an answer count: the first three differ only in having one, none or two of
    // them.
    QTest::newRow("clean: answers differing inside are not the same")
        << s
        << QList<Question>{goodWithAnswers({QStringLiteral("а б"), QStringLiteral("аб"),
                                            QStringLiteral("а  б"), QStringLiteral("ба"),
                                            QStringLiteral("б а")}),
                           good()}
        << none;
    // The limits themselves are allowed: 100 is not above 100, the grades still fall from 100 to 1
    // to 0, and 1 question is asked out of 1.
    QTest::newRow("clean: grades at 100 and 0")
        << withSettings(1, 1, 100, 1, 0) << QList<Question>{good()} << none;

    // Both warnings are due: an empty test does not silence the one about the ask count.
    QTest::newRow("whole test: no questions")
        << withSettings(0, 10, 90, 70, 50) << QList<Question>{}
        << QList<Finding>{warning(0, QStringLiteral("в тесте нет вопросов")),
                          warning(0, QStringLiteral("«Задавать вопросов» равно 0: тест задаст все "
                                                    "вопросы"))};
    QTest::newRow("whole test: ask count 0")
        << withSettings(0, 10, 90, 70, 50) << QList<Question>{good()}
        << QList<Finding>{
               warning(0, QStringLiteral("«Задавать вопросов» равно 0: тест задаст все вопросы"))};
    // Asking 3 of 2 is too many; asking 2 of 2, as most rows do, gives no warning.
    QTest::newRow("whole test: ask count above the count")
        << withSettings(3, 10, 90, 70, 50) << QList<Question>{good(), otherGood()}
        << QList<Finding>{warning(
               0, QStringLiteral("«Задавать вопросов» (3) больше, чем вопросов в тесте (2)"))};
    QTest::newRow("whole test: time 0")
        << withSettings(2, 0, 90, 70, 50) << QList<Question>{good(), otherGood()}
        << QList<Finding>{warning(0, QStringLiteral("«Время» равно 0"))};
    // 70 is still below 101, so the order of the grades adds no second warning.
    QTest::newRow("whole test: grade percentage above 100")
        << withSettings(2, 10, 101, 70, 50) << QList<Question>{good(), otherGood()}
        << QList<Finding>{warning(0, QStringLiteral("процент оценки «5» больше 100 (101)"))};
    // Equal percentages are reported too, because each lower grade must have a strictly smaller
    // one.
    QTest::newRow("whole test: grade 4 not below grade 5")
        << withSettings(2, 10, 70, 70, 50) << QList<Question>{good(), otherGood()}
        << QList<Finding>{warning(
               0, QStringLiteral("процент оценки «4» (70) не меньше процента оценки «5» (70)"))};
    // One value breaks two rules, and both are reported: 200 is above 100, and it is not below the
    // 50 of grade 4.
    QTest::newRow("whole test: grade 3 above grade 4 above 100")
        << withSettings(2, 10, 90, 50, 200) << QList<Question>{good(), otherGood()}
        << QList<Finding>{
               warning(0, QStringLiteral("процент оценки «3» больше 100 (200)")),
               warning(0, QStringLiteral("процент оценки «3» (200) не меньше процента оценки «4» "
                                         "(50)"))};

    QTest::newRow("question: no correct answer")
        << s << QList<Question>{good(), goodWithAnswers({"1", "2", "3", "4", "5"}, 0)}
        << QList<Finding>{error(2, QStringLiteral("не отмечен правильный ответ"))};
    // A question has five answers, so 6 points past the last one and gets the same message as 0.
    QTest::newRow("question: correct answer out of range")
        << s << QList<Question>{goodWithAnswers({"1", "2", "3", "4", "5"}, 6), good()}
        << QList<Finding>{error(1, QStringLiteral("не отмечен правильный ответ"))};
    // A lone space counts as empty. The error about the correct answer replaces the warning for an
    // empty answer; the two do not come together.
    QTest::newRow("question: correct answer empty")
        << s << QList<Question>{goodWithAnswers({"1", "2", " ", "4", "5"}, 3), good()}
        << QList<Finding>{error(1, QStringLiteral("правильный ответ 3 пуст"))};
    QTest::newRow("question: text empty")
        << s
        << QList<Question>{good(), question(QStringLiteral(" \t "), {"1", "2", "3", "4", "5"}, 1)}
        << QList<Finding>{error(2, QStringLiteral("текст вопроса пуст"))};
    // Four answers are empty, yet no warning names them: the one error stands for all.
    QTest::newRow("question: fewer than two answers with text")
        << s << QList<Question>{goodWithAnswers({"1"}, 1), good()}
        << QList<Finding>{error(1, QStringLiteral("меньше двух ответов с текстом"))};
    QTest::newRow("question: picture missing")
        << s
        << QList<Question>{question(QStringLiteral("В"), {"1", "2", "3", "4", "5"}, 1,
                                    QStringLiteral("map.bmp")),
                           good()}
        << QList<Finding>{error(1, QStringLiteral("рисунка «map.bmp» нет в папке рисунков"))};
    QTest::newRow("question: picture unreadable")
        << s
        << QList<Question>{good(), question(QStringLiteral("В"), {"1", "2", "3", "4", "5"}, 1,
                                            QStringLiteral("bad.bmp"))}
        << QList<Finding>{error(2, QStringLiteral("рисунок «bad.bmp» не читается: файл "
                                                  "повреждён или его формат не поддерживается"))};
    // The name is refused for its folder, although ok.bmp itself can be shown; asked as it stands,
    // the probe would have called it missing.
    QTest::newRow("question: picture name with a folder")
        << s
        << QList<Question>{question(QStringLiteral("В"), {"1", "2", "3", "4", "5"}, 1,
                                    QStringLiteral("../ok.bmp")),
                           good()}
        << QList<Finding>{error(1, QStringLiteral("имя рисунка «../ok.bmp» содержит папку: "
                                                  "рисунок берётся только из папки рисунков"))};
    QTest::newRow("question: empty answer that is not the correct one")
        << s << QList<Question>{goodWithAnswers({"1", "2", "3", "", "5"}), good()}
        << QList<Finding>{warning(1, QStringLiteral("ответ 4 пуст"))};
    // A repeated answer is reported at its later place and points back to the earlier one: 3 to 1
    // and 5 to 2.
    QTest::newRow("question: the same answer twice, ignoring case and spaces at the ends")
        << s
        << QList<Question>{goodWithAnswers({QStringLiteral("Да"), QStringLiteral("Нет"),
                                            QStringLiteral("  дА "), QStringLiteral("Может"),
                                            QStringLiteral("нет")}),
                           good()}
        << QList<Finding>{warning(1, QStringLiteral("ответ 3 совпадает с ответом 1")),
                          warning(1, QStringLiteral("ответ 5 совпадает с ответом 2"))};

    // Question 4 equals both 1 and 3, and the warning names the first of them. Two answers with
    // text are enough to avoid an error, so the empty ones get warnings, and these come before the
    // one about the text.
    QTest::newRow("question: the same text as an earlier one, ignoring case and spaces at the ends")
        << s
        << QList<Question>{good(), otherGood(),
                           question(QStringLiteral("  сколько БУДЕТ 2+2? "), {"1", "2"}, 1),
                           question(QStringLiteral("Сколько будет 2+2?"), {"1", "2"}, 2)}
        << QList<Finding>{
               warning(3, QStringLiteral("ответ 3 пуст")),
               warning(3, QStringLiteral("ответ 4 пуст")),
               warning(3, QStringLiteral("ответ 5 пуст")),
               warning(3, QStringLiteral("текст вопроса совпадает с текстом вопроса 1")),
               warning(4, QStringLiteral("ответ 3 пуст")),
               warning(4, QStringLiteral("ответ 4 пуст")),
               warning(4, QStringLiteral("ответ 5 пуст")),
               warning(4, QStringLiteral("текст вопроса совпадает с текстом вопроса 1"))};
    // The double space inside the text is the whole difference from question 1.
    QTest::newRow("clean: texts differing inside are not the same")
        << s
        << QList<Question>{good(), question(QStringLiteral("Сколько  будет 2+2?"),
                                            {"3", "4", "5", "22", "Не знаю"}, 2)}
        << none;

    // Question 2 has two errors and two warnings. Its warnings follow the number of the answer,
    // not the kind of finding: answer 2 repeats answer 1, then answer 3 is empty. The picture can
    // be shown and adds nothing.
    QTest::newRow("order: whole test first, then each question, errors before warnings")
        << withSettings(2, 0, 90, 70, 50)
        << QList<Question>{good(), question(QString(), {"1", "1", "", "4", "5"}, 0, "ok.bmp")}
        << QList<Finding>{warning(0, QStringLiteral("«Время» равно 0")),
                          error(2, QStringLiteral("текст вопроса пуст")),
                          error(2, QStringLiteral("не отмечен правильный ответ")),
                          warning(2, QStringLiteral("ответ 2 совпадает с ответом 1")),
                          warning(2, QStringLiteral("ответ 3 пуст"))};
    // An untouched question gives three errors and no warning for its five empty answers.
    QTest::newRow("order: an empty question")
        << s << QList<Question>{Question{}, good()}
        << QList<Finding>{error(1, QStringLiteral("текст вопроса пуст")),
                          error(1, QStringLiteral("не отмечен правильный ответ")),
                          error(1, QStringLiteral("меньше двух ответов с текстом"))};
}

void TestChecker::findings() {
    QFETCH(TestSettings, settings);
    QFETCH(QList<Question>, questions);
    QFETCH(QList<Finding>, expected);
    QuestionTable table;
    // Slots of the table count from 1, the list from 0.
    for (int n = 1; n <= questions.size(); ++n) table.setSlot(n, questions[n - 1]);
    const TablePictureProbe pictures;
    const QList<Finding> found = CheckTest(settings, table, int(questions.size()), pictures);
    // The text form comes first because its failure message can be read; the second comparison
    // holds the findings themselves to equality.
    QCOMPARE(describe(found), describe(expected));
    QCOMPARE(found, expected);
}

void TestChecker::slotsBeyondTheCountAreNotChecked() {
    TestDocument doc;
    doc.settings = withSettings(1, 10, 90, 70, 50);
    doc.table.setSlot(1, good());
    // If it were checked, this slot would give the three errors of an empty question.
    doc.table.setSlot(2, Question{});  // left by a deletion or an insertion: not in the test
    doc.QuestionCount = 1;
    QCOMPARE(describe(CheckTest(doc, TablePictureProbe())), QString());
}

// Of the five names only the first is looked up: two contain a folder, with either kind of slash,
// one is too short and one is empty.
void TestChecker::picturesAreAskedOnlyForBareNames() {
    QuestionTable table;
    const QStringList names = {QStringLiteral("ok.bmp"), QStringLiteral("a\\b.bmp"),
                               QStringLiteral("p/q.jpg"), QStringLiteral("x.b"), QString()};
    for (int n = 1; n <= names.size(); ++n)
        table.setSlot(n, question(QStringLiteral("В"), {"1", "2", "3", "4", "5"}, 1, names[n - 1]));
    const TablePictureProbe pictures;
    // The findings are dropped on purpose: the five equal texts would give warnings, but here only
    // the names asked about matter.
    CheckTest(goodSettings(), table, int(names.size()), pictures);
    QCOMPARE(pictures.asked, QSet<QByteArray>{"ok.bmp"});
}

void TestChecker::errorsDecideTheOutcome() {
    // An empty list has no errors, and warnings alone, however many, do not make a test fail; a
    // single error among them does.
    QVERIFY(!HasErrors({}));
    QVERIFY(!HasErrors({warning(0, "w"), warning(3, "w")}));
    QVERIFY(HasErrors({warning(0, "w"), error(3, "e")}));
    QCOMPARE(SeverityName(Severity::Error), QStringLiteral("ошибка"));
    QCOMPARE(SeverityName(Severity::Warning), QStringLiteral("предупреждение"));
}

// No application object is made: the checks work on values in memory and on the table of pictures.
QTEST_APPLESS_MAIN(TestChecker)
#include "test_checker.moc"
