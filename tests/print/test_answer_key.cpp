// The key's lines and the grade scale in numbers of correct answers.

#include <QTest>

#include "print/answer_key.h"

using namespace vopralis;

class TestAnswerKey : public QObject {
    Q_OBJECT

private slots:
    void entry_data() {
        QTest::addColumn<int>("rightPlace");
        QTest::addColumn<bool>("inVariant");
        QTest::addColumn<QString>("text");
        QTest::newRow("the test") << 3 << false << "7 — 3)";
        QTest::newRow("a variant names the test's question")
            << 3 << true << "7 — 3) (в тесте № 12)";
        QTest::newRow("no answer marked") << 0 << false << "7 — ответ не отмечен";
    }

    void entry() {
        QFETCH(int, rightPlace);
        QFETCH(bool, inVariant);
        QFETCH(QString, text);
        PrintedQuestion q;
        q.testNumber = 12;
        q.rightPlace = rightPlace;
        QCOMPARE(KeyEntryText(7, q, inVariant), text);
    }

    void correctAnswers_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("needed");
        QTest::newRow("exact") << 90 << 30 << 27;
        QTest::newRow("rounded up") << 75 << 30 << 23;
        QTest::newRow("one question") << 60 << 1 << 1;
        QTest::newRow("nought percent") << 0 << 30 << 0;
        QTest::newRow("a hundred percent") << 100 << 17 << 17;
        QTest::newRow("above a hundred") << 255 << 10 << 26;
    }

    void correctAnswers() {
        QFETCH(int, percent);
        QFETCH(int, count);
        QFETCH(int, needed);
        QCOMPARE(CorrectAnswersFor(percent, count), needed);
    }

    void gradeScale() {
        TestSettings settings;
        settings.Grade5Percent = 90;
        settings.Grade4Percent = 75;
        settings.Grade3Percent = 120;
        QCOMPARE(GradeScaleLines(settings, 30),
                 (QStringList{QStringLiteral("«5» — от 90 %, верных ответов не менее 27 из 30"),
                              QStringLiteral("«4» — от 75 %, верных ответов не менее 23 из 30"),
                              QStringLiteral("«3» — от 120 %, верных ответов не менее 36 из 30 "
                                             "(не достигается)")}));
    }
};

QTEST_GUILESS_MAIN(TestAnswerKey)
#include "test_answer_key.moc"
