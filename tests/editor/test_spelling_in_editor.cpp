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
#include "platform/widgets/plain_text_box.h"
#include "spelling/spelling_support.h"
#include "spelling_probe.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// QVERIFY returns from this helper only: a picture that cannot be saved marks the test as failed,
// but the calling slot runs on.
void saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    QVERIFY(widget.grab().save(folder + '/' + name));
}

}  // namespace

// Checking runs apart from typing, so a slot calls waitUntilChecked() before it looks at
// underlines that depend on a new word. Words already checked are shown or hidden at once, and
// those comparisons follow the key directly.
class TestSpellingInEditor : public EditorTestCase {
    Q_OBJECT

    void restartWithDictionary(const QString& aff) {
        SetSpellingDictionary(aff);
        // The old editor goes before the new one is built; assigning alone would construct the
        // second while the first still lived. The dictionary is set earlier still, so that the new
        // editor starts with it.
        m_fx.reset();
        m_fx = std::make_unique<EditorFixture>();
        QVERIFY(m_fx->start());
    }

    // May be null while there has been nothing to say, so callers test the pointer before its
    // visibility.
    QLabel* notice() { return page().LbNotice(); }

private slots:
    void initTestCase() { SetSpellingDictionary(VOPRALIS_TEST_DATA "/spelling/koi8.aff"); }

    void typedWordsAreUnderlinedInEveryBox() {
        // This text ends without a space, so its last word counts as finished only when typing
        // moves on to the other box. The second text ends with a space and needs no such move.
        m_fx->typeInto(page().StText, QStringLiteral("Столица малако"));
        m_fx->typeInto(page().StText3, QStringLiteral("кошка кашка "));
        page().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*page().StText), QStringList{"малако"});
        QCOMPARE(WavyUnderlinedWords(*page().StText3), QStringList{"кашка"});
        // Underlining is display only: the bytes to be stored, the trailing space included, are
        // those typed.
        QCOMPARE(page().StText->ansiText(), ansi(QStringLiteral("Столица малако")));
        QCOMPARE(page().StText3->ansiText(), ansi(QStringLiteral("кошка кашка ")));
        QVERIFY(!doc().Modified);
        QVERIFY(!notice() || !notice()->isVisible());
        saveScreenshot(*page().StText, "spelling-underline.png");
    }

    void theWordBeingTypedIsJudgedWhenLeft() {
        // The cursor still touches the last word, so even a finished check leaves it without a
        // line.
        m_fx->typeInto(page().StText2, QStringLiteral("кошка малако"));
        page().spelling()->waitUntilChecked();
        QVERIFY(WavyUnderlinedWords(*page().StText2).isEmpty());
        // No wait here: the word was checked while it was being typed, and the space merely lets
        // the result show.
        QTest::keyClick(page().StText2, Qt::Key_Space);
        QCOMPARE(WavyUnderlinedWords(*page().StText2), QStringList{"малако"});
        // Edited again inside, then out of the box.
        QTest::keyClick(page().StText2, Qt::Key_Left);
        QTest::keyClick(page().StText2, Qt::Key_Left);
        // Two steps left from the end put the cursor between "к" and "о", so Backspace removes "к"
        // and leaves "малао", with the cursor inside the word.
        QTest::keyClick(page().StText2, Qt::Key_Backspace);
        page().spelling()->waitUntilChecked();
        QVERIFY(WavyUnderlinedWords(*page().StText2).isEmpty());
        QTest::keyClick(page().StText2, Qt::Key_Tab);
        QVERIFY(!page().StText2->hasFocus());
        QCOMPARE(WavyUnderlinedWords(*page().StText2), QStringList{"малао"});
    }

    void switchedOffAndOnWithItsKey() {
        m_fx->typeInto(page().StText1, QStringLiteral("малако "));
        page().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*page().StText1).size(), 1);
        QCOMPARE(page().mnuSpelling->text(), QStringLiteral("Проверять орфографию"));
        QCOMPARE(page().mnuSpelling->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QVERIFY(page().mnuSpelling->isChecked());
        QTest::keyClick(page().StText1, Qt::Key_F7, Qt::ControlModifier);
        QVERIFY(!page().mnuSpelling->isChecked());
        // Switching off clears the lines at once, while switching on checks the text again and
        // needs the wait below.
        QVERIFY(WavyUnderlinedWords(*page().StText1).isEmpty());
        QTest::keyClick(page().StText1, Qt::Key_F7, Qt::ControlModifier);
        page().spelling()->waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(*page().StText1).size(), 1);
        QCOMPARE(page().StText1->toPlainText(), QStringLiteral("малако "));
    }

    void rightClickOnAWordOffersTheDictionary() {
        m_fx->typeInto(page().StText4, QStringLiteral("кошка малоко "));
        page().spelling()->waitUntilChecked();
        QTextCursor inWord(page().StText4->document());
        // "кошка " takes positions 0 to 5, so 8 lies inside the second word, after "ма".
        inWord.setPosition(8);
        const QPoint at = page().StText4->cursorRect(inWord).center();
        QStringList shown;
        // Set before the event is sent, because sendEvent does not return while the menu is open;
        // the timer fires inside the menu's own loop. If no menu appears, shown stays empty and
        // the size check below fails.
        QTimer::singleShot(50, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) shown << action->text();
            // The first suggestion, chosen with the keyboard.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                page().StText4->viewport()->mapToGlobal(at));
        QApplication::sendEvent(page().StText4->viewport(), &event);
        QVERIFY(shown.size() > 3);
        QCOMPARE(shown.first(), QStringLiteral("молоко"));
        QVERIFY(shown.contains(QStringLiteral("Добавить в словарь")));
        QCOMPARE(page().StText4->toPlainText(), QStringLiteral("кошка молоко "));
    }

    void realRussianDictionary() {
        restartWithDictionary({});
        m_fx->typeInto(page().StText, QStringLiteral("Столица Францыи? Выберите ответ."));
        QTest::keyClick(page().StText, Qt::Key_Tab);
        page().spelling()->waitUntilChecked();
        QCOMPARE(page().spelling()->state(), SpellingSupport::State::Ready);
        // The line covers the word without its question mark, and the correctly spelt words stay
        // clear.
        QCOMPARE(WavyUnderlinedWords(*page().StText), QStringList{"Францыи"});
    }

    void withoutADictionaryTheEditorSaysSoOnce() {
        restartWithDictionary(QStringLiteral("/nowhere/ru_RU.aff"));
        page().spelling()->waitUntilChecked();
        // The notice may arrive through the event loop after the check has ended, so this retries
        // until it is visible.
        QTRY_VERIFY(notice() && notice()->isVisible());
        QCOMPARE(notice()->text(), QStringLiteral("Проверка орфографии выключена: нет словаря"));
        QVERIFY(!page().mnuSpelling->isEnabled());
        QVERIFY(!page().mnuSpelling->isChecked());
        QVERIFY(m_fx->modal.messages.isEmpty());
        saveScreenshot(form(), "spelling-off-notice.png");
        // Editing goes on as before.
        m_fx->newQuestion();
        m_fx->typeInto(page().StText, QStringLiteral("малако"));
        // Choosing the right answer stores the question on screen, which lets the next line read
        // it from slot 1.
        m_fx->clickAnswer(2);
        QCOMPARE(slot(1).question, ansi(QStringLiteral("малако")));
        QVERIFY(WavyUnderlinedWords(*page().StText).isEmpty());
        // The setting outlives this editor, so the small dictionary from initTestCase is put back.
        SetSpellingDictionary(VOPRALIS_TEST_DATA "/spelling/koi8.aff");
    }
};

QTEST_MAIN(TestSpellingInEditor)
#include "test_spelling_in_editor.moc"
