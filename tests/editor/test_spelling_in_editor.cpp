// Spelling in the editor window: words typed into the question and answer boxes are
// underlined once checked, the boxes' texts stay as typed, "Проверять орфографию" (F7)
// switches it, and without a dictionary the editor works and says so once.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "editor_fixture.h"
#include "spelling/spelling_support.h"
#include "platform/widgets/plain_text_box.h"
#include "spelling_probe.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    QVERIFY(widget.grab().save(folder + '/' + name));
}

}  // namespace

class TestSpellingInEditor : public EditorTestCase {
    Q_OBJECT

    void restartWithDictionary(const QString& aff) {
        SetSpellingDictionary(aff);
        m_fx.reset();
        m_fx = std::make_unique<EditorFixture>();
        QVERIFY(m_fx->start());
    }

    QLabel* notice() { return form().findChild<QLabel*>(QStringLiteral("LbNotice")); }

private slots:
    void initTestCase() { SetSpellingDictionary(VOPRALIS_TEST_DATA "/spelling/koi8.aff"); }

    void typedWordsAreUnderlinedInEveryBox() {
        m_fx->typeInto(form().StText, QStringLiteral("Столица малако"));
        m_fx->typeInto(form().StText3, QStringLiteral("кошка кашка "));
        form().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*form().StText), QStringList{"малако"});
        QCOMPARE(WavyUnderlinedWords(*form().StText3), QStringList{"кашка"});
        QCOMPARE(form().StText->ansiText(), ansi(QStringLiteral("Столица малако")));
        QCOMPARE(form().StText3->ansiText(), ansi(QStringLiteral("кошка кашка ")));
        QVERIFY(!doc().Modified);
        QVERIFY(!notice() || !notice()->isVisible());
        saveScreenshot(*form().StText, "spelling-underline.png");
    }

    void theWordBeingTypedIsJudgedWhenLeft() {
        m_fx->typeInto(form().StText2, QStringLiteral("кошка малако"));
        form().spelling()->waitUntilChecked();
        QVERIFY(WavyUnderlinedWords(*form().StText2).isEmpty());
        QTest::keyClick(form().StText2, Qt::Key_Space);
        QCOMPARE(WavyUnderlinedWords(*form().StText2), QStringList{"малако"});
        // Edited again inside, then out of the box.
        QTest::keyClick(form().StText2, Qt::Key_Left);
        QTest::keyClick(form().StText2, Qt::Key_Left);
        QTest::keyClick(form().StText2, Qt::Key_Backspace);
        form().spelling()->waitUntilChecked();
        QVERIFY(WavyUnderlinedWords(*form().StText2).isEmpty());
        QTest::keyClick(form().StText2, Qt::Key_Tab);
        QVERIFY(!form().StText2->hasFocus());
        QCOMPARE(WavyUnderlinedWords(*form().StText2), QStringList{"малао"});
    }

    void switchedOffAndOnWithItsKey() {
        m_fx->typeInto(form().StText1, QStringLiteral("малако "));
        form().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*form().StText1).size(), 1);
        QCOMPARE(form().mnuSpelling->text(), QStringLiteral("Проверять орфографию"));
        QCOMPARE(form().mnuSpelling->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QVERIFY(form().mnuSpelling->isChecked());
        QTest::keyClick(form().StText1, Qt::Key_F7, Qt::ControlModifier);
        QVERIFY(!form().mnuSpelling->isChecked());
        QVERIFY(WavyUnderlinedWords(*form().StText1).isEmpty());
        QTest::keyClick(form().StText1, Qt::Key_F7, Qt::ControlModifier);
        form().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*form().StText1).size(), 1);
        QCOMPARE(form().StText1->toPlainText(), QStringLiteral("малако "));
    }

    void rightClickOnAWordOffersTheDictionary() {
        m_fx->typeInto(form().StText4, QStringLiteral("кошка малоко "));
        form().spelling()->waitUntilChecked();
        QTextCursor inWord(form().StText4->document());
        inWord.setPosition(8);
        const QPoint at = form().StText4->cursorRect(inWord).center();
        QStringList shown;
        QTimer::singleShot(50, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) shown << action->text();
            // The first suggestion, chosen with the keyboard.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                form().StText4->viewport()->mapToGlobal(at));
        QApplication::sendEvent(form().StText4->viewport(), &event);
        QVERIFY(shown.size() > 3);
        QCOMPARE(shown.first(), QStringLiteral("молоко"));
        QVERIFY(shown.contains(QStringLiteral("Добавить в словарь")));
        QCOMPARE(form().StText4->toPlainText(), QStringLiteral("кошка молоко "));
    }

    void realRussianDictionary() {
        restartWithDictionary({});
        m_fx->typeInto(form().StText, QStringLiteral("Столица Францыи? Выберите ответ."));
        QTest::keyClick(form().StText, Qt::Key_Tab);
        form().spelling()->waitUntilChecked();
        QCOMPARE(form().spelling()->state(), SpellingSupport::State::Ready);
        QCOMPARE(WavyUnderlinedWords(*form().StText), QStringList{"Францыи"});
    }

    void withoutADictionaryTheEditorSaysSoOnce() {
        restartWithDictionary(QStringLiteral("/nowhere/ru_RU.aff"));
        form().spelling()->waitUntilChecked();
        QTRY_VERIFY(notice() && notice()->isVisible());
        QCOMPARE(notice()->text(), QStringLiteral("Проверка орфографии выключена: нет словаря"));
        QVERIFY(!form().mnuSpelling->isEnabled());
        QVERIFY(!form().mnuSpelling->isChecked());
        QVERIFY(m_fx->modal.messages.isEmpty());
        saveScreenshot(form(), "spelling-off-notice.png");
        // Editing goes on as before.
        m_fx->newQuestion();
        m_fx->typeInto(form().StText, QStringLiteral("малако"));
        m_fx->clickAnswer(2);
        QCOMPARE(slot(1).question, ansi(QStringLiteral("малако")));
        QVERIFY(WavyUnderlinedWords(*form().StText).isEmpty());
        SetSpellingDictionary(VOPRALIS_TEST_DATA "/spelling/koi8.aff");
    }
};

QTEST_MAIN(TestSpellingInEditor)
#include "test_spelling_in_editor.moc"
