// Spelling with Hunspell: words converted to the dictionary's encoding (a small KOI8-R
// fixture and the real Russian dictionary), the personal list, the words of a text, the
// underlines in a real text box and its context menu, and a missing dictionary.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "spelling/spell_checker.h"
#include "spelling/spelling_support.h"
#include "spelling/word_scanner.h"
#include "spelling_probe.h"

using namespace vopralis;

namespace {

// The directory comes from a macro of the build, joined to the literal at compile time. A Hunspell
// dictionary is a pair of .aff and .dic files; it is named here by the .aff.
const QString kFixture = QStringLiteral(VOPRALIS_TEST_DATA "/spelling/koi8.aff");
// The dictionary installed on the system. The test that uses it fails, rather than being skipped,
// where it is not installed.
const QString kRussian = QStringLiteral("/usr/share/hunspell/ru_RU.aff");

// ScanWords() reports each word as a start and a length; this cuts the words out so they can be
// compared as a list.
QStringList wordsOf(const QString& text) {
    QStringList words;
    ScanWords(text, [&](qsizetype start, qsizetype length) { words << text.mid(start, length); });
    return words;
}

// A point of the box's viewport inside the n-th occurrence of the word.
QPoint pointInWord(QPlainTextEdit& box, const QString& word) {
    QTextCursor cursor(box.document());
    // Takes the first occurrence and steps one character into it, so the point lies between two
    // letters and not on the word's edge. If the word is absent, -1 + 1 gives the start of the
    // text.
    cursor.setPosition(static_cast<int>(box.toPlainText().indexOf(word)) + 1);
    return box.cursorRect(cursor).center();
}

}  // namespace

// The first tests drive SpellChecker directly with a personal list in a temporary directory. The
// later ones put SpellingSupport on a real text box, where checking runs on after the constructor,
// so they wait for it before they look at underlines.
class TestSpelling : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The temporary directory lives as long as the test object, so the path is the same in every
    // test.
    QString personal() const { return m_dir.filePath("personal-words.txt"); }

private slots:
    // Qt's test mode points the writable standard locations at directories of their own, which
    // keeps the user's files out of the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test and each data row starts without a personal list. Only the list in the temporary
    // directory is removed here, not the one at PersonalWordListPath().
    void init() { QFile::remove(personal()); }

    void wordsOfAText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("Cyrillic and Latin")
            << "Столица Франции — Paris." << QStringList{"Столица", "Франции", "Paris"};
        // A hyphen or an apostrophe belongs to a word only between letters: "кто-то" stays whole,
        // while "-да-" loses both hyphens.
        QTest::newRow("hyphen and apostrophe inside")
            << "кто-то, O'Neil -да- " << QStringList{"кто-то", "O'Neil", "да"};
        // "а" is a single letter, and "5-й", "2x" and "x2" hold digits, before or after the
        // letter, so only "ёж" is left.
        QTest::newRow("one letter and numbers left out") << "а 5-й 2x x2 ёж" << QStringList{"ёж"};
        QTest::newRow("line breaks") << "один\nдва\r\nтри" << QStringList{"один", "два", "три"};
    }

    void wordsOfAText() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(wordsOf(text), words);
    }

    void fixtureWordsGoThroughItsEncoding_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::newRow("a word") << "молоко" << true;
        QTest::newRow("a word with an ending") << "домом" << true;
        QTest::newRow("capitalised name") << "Франция" << true;
        QTest::newRow("misspelt") << "малако" << false;
        // Greek letters have no place in KOI8-R, so the dictionary cannot be asked. Such a word
        // passes as correct instead of being underlined.
        QTest::newRow("not in the dictionary's encoding: not judged") << "Ωμέγα" << true;
    }

    void fixtureWordsGoThroughItsEncoding() {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        QString error;
        const auto checker = SpellChecker::Load(kFixture, personal(), &error);
        QVERIFY2(checker, qPrintable(error));
        // Makes sure the fixture really is in KOI8-R; with a UTF-8 dictionary the words below
        // would not test the conversion.
        QCOMPARE(checker->dictionaryEncoding(), QStringLiteral("KOI8-R"));
        QCOMPARE(checker->isCorrect(word), correct);
    }

    void suggestionsComeBackDecoded() {
        // The error text is optional: a caller who does not want it passes null.
        const auto fixture = SpellChecker::Load(kFixture, personal(), nullptr);
        QVERIFY(fixture);
        // The suggestions must come back as readable text, not as KOI8-R bytes. On a failure the
        // message lists what was offered.
        QVERIFY2(fixture->suggestions("малоко").contains("молоко"),
                 qPrintable(fixture->suggestions("малоко").join(',')));
        const auto russian = SpellChecker::Load(kRussian, personal(), nullptr);
        QVERIFY2(russian, "the Russian dictionary (hunspell-ru) is needed");
        // The second dictionary is in UTF-8, so the same calls are tested with another encoding.
        QCOMPARE(russian->dictionaryEncoding(), QStringLiteral("UTF-8"));
        QVERIFY(russian->isCorrect("столица") && russian->isCorrect("учителями"));
        QVERIFY(!russian->isCorrect("Францыи"));
        QVERIFY(russian->suggestions("Францыи").contains("Франции"));
        QVERIFY(russian->suggestions("превет").contains("привет"));
    }

    void personalWordsStayForTheNextRun() {
        QString error;
        auto checker = SpellChecker::Load(kFixture, personal(), &error);
        QVERIFY(!checker->isCorrect("Вопралис"));
        QVERIFY2(checker->addToPersonal("Вопралис", &error), qPrintable(error));
        // An added word counts at once in the running checker, without loading again.
        QVERIFY(checker->isCorrect("Вопралис"));
        QFile file(personal());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The list is already on disk while the checker is still in use, one word to a line. It is
        // read as UTF-8 although the dictionary is in KOI8-R.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("Вопралис\n"));
        // The new checker is loaded before the assignment drops the old one, so the word can reach
        // it only through the file.
        checker = SpellChecker::Load(kFixture, personal(), &error);
        QVERIFY(checker->isCorrect("Вопралис"));
    }

    // Names and terms in Latin letters and abbreviations are no Russian words to judge.
    void latinWordsAndAbbreviationsAreNotFlagged_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("Latin") << "Pascal";
        QTest::newRow("Latin in small letters") << "printf";
        QTest::newRow("Latin abbreviation") << "PNG";
        QTest::newRow("Cyrillic abbreviation") << "ОА";
        // Both parts are in capitals, so the hyphen does not stop the word from counting as an
        // abbreviation.
        QTest::newRow("abbreviation with a hyphen") << "СССР-ГДР";
        // A word with Latin letters in one part is not judged, even though its other part is
        // Cyrillic.
        QTest::newRow("mixed letters") << "Wi-Фи";
    }
    void latinWordsAndAbbreviationsAreNotFlagged() {
        QFETCH(QString, word);
        const auto checker = SpellChecker::Load(kFixture, personal(), nullptr);
        QVERIFY(checker);
        QVERIFY(checker->isCorrect(word));
        QVERIFY(!checker->isCorrect("Малако"));  // a capital at the start only is a word
    }

    void personalWordsCanBeRemoved() {
        QString error;
        auto checker = SpellChecker::Load(kFixture, personal(), &error);
        QVERIFY(checker->addToPersonal("Вопралис", &error));
        QVERIFY(checker->addToPersonal("кашка", &error));
        QVERIFY(checker->isPersonal("кашка"));
        QVERIFY2(checker->removeFromPersonal("кашка", &error), qPrintable(error));
        QVERIFY(!checker->isPersonal("кашка"));
        // The word must leave the running checker as well as the list, or it would pass as correct
        // until the next start.
        QVERIFY(!checker->isCorrect("кашка"));
        QVERIFY(checker->isCorrect("Вопралис"));
        QFile file(personal());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file keeps the other word, so a removal takes out one line and does not empty the
        // list.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("Вопралис\n"));
        checker = SpellChecker::Load(kFixture, personal(), &error);
        QVERIFY(!checker->isCorrect("кашка"));
    }

    void missingDictionaryIsAFailureWithItsName() {
        QString error;
        QVERIFY(!SpellChecker::Load("/nowhere/ru_RU.aff", personal(), &error));
        // The message has to hold the path, so that the user can see which dictionary was not
        // found.
        QVERIFY2(error.contains("/nowhere/ru_RU.aff"), qPrintable(error));
    }

    void boxUnderlinesUnknownWordsAndChangesNothing() {
        // The choice of dictionary is not passed to SpellingSupport, so it has to be made before
        // one is constructed. Each test of a box therefore starts with it.
        SetSpellingDictionary(kFixture);
        QPlainTextEdit box;
        box.setPlainText("Столица малако\nкошка кашка");
        // Starts from an unmodified document, so that a modified flag seen later could come only
        // from the checking.
        box.document()->setModified(false);
        SpellingSupport support({&box});
        support.waitUntilChecked();
        QCOMPARE(support.state(), SpellingSupport::State::Ready);
        QCOMPARE(WavyUnderlinedWords(box), QStringList({"малако", "кашка"}));
        QCOMPARE(box.toPlainText(), QStringLiteral("Столица малако\nкошка кашка"));
        // Underlines are display only. If they counted as edits, a text merely looked at would
        // seem changed, and undo would take back underlines instead of typing.
        QVERIFY(!box.document()->isModified());
        QVERIFY(!box.document()->isUndoAvailable());
        // Typed words are checked too, once their batch is done.
        QTextCursor end(box.document());
        // The cursor stays behind what it inserts, so both insertions below go to the end of the
        // text.
        end.movePosition(QTextCursor::End);
        // A known word comes first: the list of underlined words must stay as it is.
        end.insertText(" дома");
        support.waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(box), QStringList({"малако", "кашка"}));
        end.insertText(" домм");
        support.waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(box), QStringList({"малако", "кашка", "домм"}));
        support.setEnabled(false);
        QVERIFY(WavyUnderlinedWords(box).isEmpty());
        // Switching off has removed the underlines, so the text is checked again, and all three
        // words, including the one typed later, must be found.
        support.setEnabled(true);
        support.waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(box).size(), 3);
    }

    void contextMenuOffersSuggestionsAndTheDictionary() {
        SetSpellingDictionary(kFixture);
        QPlainTextEdit box;
        // The box is never shown, so it is given a size here that has room for the words whose
        // points are asked for.
        box.resize(400, 200);
        box.setPlainText("кошка малоко кашка");
        SpellingSupport support({&box});
        support.waitUntilChecked();
        // The menu belongs to the caller, so the test holds it in a unique_ptr.
        std::unique_ptr<QMenu> menu(support.contextMenuFor(&box, pointInWord(box, "малоко")));
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() > 3);
        QCOMPARE(actions[0]->text(), QStringLiteral("молоко"));
        // Looked up by object name, because its place depends on how many suggestions come before
        // it. An index above 0 means there is at least one; a missing action would give -1.
        const int add =
            static_cast<int>(actions.indexOf(menu->findChild<QAction*>("AddToDictionary")));
        QVERIFY(add > 0);
        QCOMPARE(actions[add]->text(), QStringLiteral("Добавить в словарь"));
        QVERIFY(actions[add + 1]->isSeparator());
        actions[0]->trigger();
        QCOMPARE(box.toPlainText(), QStringLiteral("кошка молоко кашка"));
        // A single undo brings the whole word back, so the replacement is one step for the user.
        box.document()->undo();
        QCOMPARE(box.toPlainText(), QStringLiteral("кошка малоко кашка"));

        menu.reset(support.contextMenuFor(&box, pointInWord(box, "кашка")));
        menu->findChild<QAction*>("AddToDictionary")->trigger();
        support.waitUntilChecked();
        // "малоко" is underlined again because of the undo above; only the word just added has
        // lost its underline.
        QCOMPARE(WavyUnderlinedWords(box), QStringList({"малоко"}));
        // The box writes to the application's own list, not to the one in the temporary directory
        // that the checker tests use.
        QFile file(PersonalWordListPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).split('\n').contains("кашка"));

        // A known word gets the box's own menu only.
        menu.reset(support.contextMenuFor(&box, pointInWord(box, "кошка")));
        QVERIFY(!menu->findChild<QAction*>("AddToDictionary"));
        QVERIFY(!menu->findChild<QAction*>("RemoveFromDictionary"));

        // A word of the personal list can go out of it again.
        menu.reset(support.contextMenuFor(&box, pointInWord(box, "кашка")));
        QAction* remove = menu->findChild<QAction*>("RemoveFromDictionary");
        QVERIFY(remove);
        QCOMPARE(remove->text(), QStringLiteral("Удалить из словаря"));
        // Removing is the first entry. value() gives null for an empty menu, so the comparison
        // fails instead of reading past the end.
        QCOMPARE(menu->actions().value(0), remove);
        remove->trigger();
        support.waitUntilChecked();
        QCOMPARE(WavyUnderlinedWords(box), QStringList({"малоко", "кашка"}));
        QFile after(PersonalWordListPath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(after.readAll()).split('\n').contains("кашка"));
        // init() does not touch this list, so the test removes it itself before other tests use
        // the box.
        QFile::remove(PersonalWordListPath());
    }

    void eitherMayGoFirst() {
        SetSpellingDictionary(kFixture);
        QPlainTextEdit box;
        box.show();
        // Focus can be taken only once the window is on screen, and the first part is about a box
        // that has it.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        {
            // The block ends the support's life while the box lives on. The text set afterwards
            // must neither reach the support nor get underlines.
            SpellingSupport support({&box});
            box.setPlainText("малако кошка");
            support.waitUntilChecked();
        }
        // The box, focused and edited, outlives its spelling.
        box.setPlainText("малако");
        box.clearFocus();
        QVERIFY(WavyUnderlinedWords(box).isEmpty());
        // Now the other way round: the box is deleted while the support still knows it. Switching
        // off and on goes through the boxes, and must pass over the one that is gone.
        auto* gone = new QPlainTextEdit;
        SpellingSupport support({gone});
        support.waitUntilChecked();
        delete gone;
        support.setEnabled(false);
        support.setEnabled(true);
    }

    void withoutADictionaryNothingIsUnderlined() {
        SetSpellingDictionary("/nowhere/ru_RU.aff");
        QPlainTextEdit box;
        box.setPlainText("малако");
        SpellingSupport support({&box});
        // The spy can be connected only after the constructor, so the signal has to come later
        // than that for the test to see it.
        QSignalSpy missing(&support, &SpellingSupport::dictionaryMissing);
        support.waitUntilChecked();
        // Keeps the event loop running until the signal arrives. It is due once, not once for each
        // word.
        QTRY_COMPARE(missing.size(), 1);
        QCOMPARE(support.state(), SpellingSupport::State::Missing);
        QVERIFY(WavyUnderlinedWords(box).isEmpty());
        // The box still gets a menu without a dictionary, but no entry for adding words.
        std::unique_ptr<QMenu> menu(support.contextMenuFor(&box, QPoint(5, 5)));
        QVERIFY(!menu->findChild<QAction*>("AddToDictionary"));
    }
};

// The text boxes and menus are widgets, so this test needs a full application and not the one
// without a GUI.
QTEST_MAIN(TestSpelling)
#include "test_spelling.moc"
