// The question on screen that is not stored: "Запомнить вопрос" by its key, and the question
// "Сохранить как..." asks before it writes, with its three answers.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

const QString kAsked =
    QStringLiteral("Вопрос 2 изменён на экране, но не запомнен. Запомнить его перед сохранением?");

}  // namespace

class TestUnstoredQuestion : public EditorTestCase {
    Q_OBJECT

private slots:
    void storeQuestionKey_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return);
        QTest::newRow("Ctrl+Enter on the keypad") << int(Qt::Key_Enter);
    }

    void storeQuestionKey() {
        QFETCH(int, key);
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2)}, 2);
        m_fx->typeInto(form().StText1, QStringLiteral(" правка"));
        const QByteArray shown = form().StText1->ansiText();
        QVERIFY(slot(2).answers[0] != shown);
        QTest::keyClick(form().StText1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(slot(2).answers[0], shown);
        QCOMPARE(form().StText1->ansiText(), shown);  // the key typed nothing into the box
        QVERIFY(doc().Modified);
        QCOMPARE(form().mnuStoreQuestion->text(), QStringLiteral("Запомнить вопрос"));
        QCOMPARE(form().mnuStoreQuestion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    }

    void storeQuestionWithNoQuestionDoesNothing() {
        m_fx->typeInto(form().StText, QStringLiteral("текст"));
        form().mnuStoreQuestion->trigger();
        QVERIFY(!doc().Modified);
        QCOMPARE(int(doc().QuestionCount), 0);
    }

    void saveAsks_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Yes stores and saves") << MessageAnswer::Yes << true << true;
        QTest::newRow("No saves the table as it is") << MessageAnswer::No << true << false;
        QTest::newRow("Cancel writes nothing") << MessageAnswer::Cancel << false << false;
    }

    void saveAsks() {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, written);
        QFETCH(bool, stored);
        m_fx->preload({makeQuestion("A", 1), makeQuestion("B", 2)}, 2);
        m_fx->typeInto(form().StText, QStringLiteral(" новое"));
        const QByteArray shown = form().StText->ansiText();
        const QString target = m_fx->exeDir() + "Answer/saved.txt";
        m_fx->modal.chooseFile(target);
        m_fx->modal.answerMessage(answer);
        form().mnuSave->trigger();
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages[0].kind, MessageKind::YesNoCancel);
        QCOMPARE(m_fx->modal.messages[0].text, kAsked);
        QCOMPARE(QFile::exists(target), written);
        QCOMPARE(slot(2).question == shown, stored);
        if (written) {
            const QByteArray bytes = readFileBytes(target);
            const QByteArray firstLine = shown.left(shown.indexOf('\r'));
            QCOMPARE(bytes.contains(firstLine + " " + ansi(QStringLiteral("вторая строка новое"))),
                     stored);
            QVERIFY(!doc().Modified);
        }
        QCOMPARE(form().StText->ansiText(), shown);
    }

    void saveAsksNothingWhenTheScreenMatches() {
        m_fx->preload({makeQuestion("A", 1)});
        const QString target = m_fx->exeDir() + "Answer/same.txt";
        m_fx->modal.chooseFile(target);
        form().mnuSave->trigger();
        QVERIFY(m_fx->modal.messages.isEmpty());
        QVERIFY(QFile::exists(target));
        QVERIFY(form().confirmUnstoredQuestion());
    }
};

QTEST_MAIN(TestUnstoredQuestion)
#include "test_unstored_question.moc"
