// Which questions keep their answers' order in a shuffled variant.

#include <QTest>

#include "print/linked_answers.h"
#include "print_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

class TestLinkedAnswers : public QObject {
    Q_OBJECT

private slots:
    void recognised_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("linked");
        QTest::newRow("labels of answers") << "1) и 2)" << true;
        QTest::newRow("a label inside a sentence") << "верны ответы 2) и 4)" << true;
        QTest::newRow("answers by number") << "Ответы 1 и 3" << true;
        QTest::newRow("variant with a number sign") << "вариант №4" << true;
        QTest::newRow("all answers") << "Все ответы верны" << true;
        QTest::newRow("all of the above, ё") << "Всё перечисленное" << true;
        QTest::newRow("all of the above") << "все вышеперечисленные" << true;
        QTest::newRow("none of them") << "Ни один из ответов не верен" << true;
        QTest::newRow("both") << "оба ответа" << true;
        QTest::newRow("the previous one") << "то же, что предыдущий" << true;
        QTest::newRow("a plain answer") << "Москва" << false;
        QTest::newRow("a number") << "12" << false;
        QTest::newRow("a bracketed number above five") << "см. 7)" << false;
        QTest::newRow("part of a longer number") << "15)" << false;
        QTest::newRow("an answer of words") << "ответ неизвестен" << false;
        QTest::newRow("all people") << "все люди" << false;
        QTest::newRow("a decimal number after the word") << "Ответ 1.5" << false;
        QTest::newRow("a list of numbers") << "ответы 1, 3" << true;
    }

    void recognised() {
        QFETCH(QString, answer);
        QFETCH(bool, linked);
        Question q;
        for (auto& a : q.answers) a = "plain";
        q.answers[3] = ansiText(answer);
        QCOMPARE(AnswersReferToEachOther(q), linked);
    }

    void theQuestionTextDoesNotCount() {
        Question q;
        q.question = ansiText(QStringLiteral("Какие из ответов 1) и 2) верны?"));
        for (auto& a : q.answers) a = "plain";
        QVERIFY(!AnswersReferToEachOther(q));
    }
};

QTEST_GUILESS_MAIN(TestLinkedAnswers)
#include "test_linked_answers.moc"
