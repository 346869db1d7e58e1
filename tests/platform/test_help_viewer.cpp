// The help command: the help file it names, the one help window at the contents, and a help
// file that cannot be shown, reported by the window while the editor goes on.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

#include "editor/form.h"
#include "editor_page.h"
#include "platform/help_viewer.h"
#include "platform/widgets/plain_text_box.h"
#include "scripted_modal.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

const QString kShippedHelp = QStringLiteral(VOPRALIS_HELP_FILE);

// A program folder holding the shipped help file.
bool putHelpFile(const QTemporaryDir& dir) {
    // QFile::copy does not overwrite: it returns false if something of that name is already there,
    // so a test that puts the file in later must clear the place first.
    return QFile::copy(kShippedHelp, dir.filePath(QStringLiteral("vopralis.hlp")));
}

// The trailing slash matters: the tests expect the help path to be this string with the file name
// simply appended.
QString exeDirOf(const QTemporaryDir& dir) { return dir.path() + u'/'; }

// Gives null when the window does not become active in time, so callers check the result before
// using it. The caller owns the form, and the help window, being its child, goes with it.
std::unique_ptr<TTestForm> shownForm(const QString& exeDir) {
    auto form = std::make_unique<TTestForm>(exeDir);
    form->show();
    form->activateWindow();
    // Activation is granted by the window system some time after the request, so the form is
    // handed out only once it has really happened.
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

// What the editor shows of its test; the help command must leave all of it alone.
struct EditorState {
    int count;
    int current;
    bool modified;
    QString label1, label2, title, question;
    bool enabled;
    // The defaulted comparison covers every field, so a field added here is compared without
    // further work, but stateOf must fill it too.
    friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState stateOf(const EditorPage& page) {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of EditorState.
    return {page.document().QuestionCount, page.document().CurrentQuestion,
            page.document().Modified,      page.Label1->text(),
            page.Label2->text(),           page.Label6->text(),
            page.StText->toPlainText(),    page.form.isEnabled()};
}

// "F1" sends a real key press to the form; any other value triggers the menu action directly.
void useHelp(const EditorPage& page, const QString& how) {
    if (how == QLatin1String("F1"))
        QTest::keyClick(&page.form, Qt::Key_F1);
    else
        page.mnuHelp->trigger();
}

}  // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    // Must stay first. Qt Test runs the slots in the order they are declared, and the help setting
    // is read without reference to a form, so an earlier test that used help could leave it
    // filled.
    void helpFileIsEmptyUntilFirstUse();
    void opensHelpFileAtContents_data();
    void opensHelpFileAtContents();
    void repeatedUseRaisesTheOneWindowAtContents();
    void contentsLinkLeadsToItsSection();
    void unshowableHelpFileIsReportedByTheWindow_data();
    void unshowableHelpFileIsReportedByTheWindow();
    void shippedHelpBeginsWithContentsThatReachEverySection();
};

void TestHelpViewer::helpFileIsEmptyUntilFirstUse() {
    QTemporaryDir dir;
    // The form is only constructed, not shown: building it must neither set the help file nor
    // create a window.
    auto form = std::make_unique<TTestForm>(exeDirOf(dir));
    QVERIFY(ApplicationHelpFile().isEmpty());
    QVERIFY(!CurrentHelpWindow());
}

void TestHelpViewer::opensHelpFileAtContents_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("F1") << QStringLiteral("F1");
    QTest::newRow("menu item") << QStringLiteral("menu");
}

void TestHelpViewer::opensHelpFileAtContents() {
    QFETCH(QString, how);
    // Stands in for modal dialogs and counts them, so the end of the test can prove that help
    // opened without one.
    ScriptedModal modal;
    QTemporaryDir dir;
    QVERIFY(putHelpFile(dir));
    auto form = shownForm(exeDirOf(dir));
    QVERIFY(form);
    const EditorPage page(*form);
    // Taken before the command, so that the comparison at the end shows any change help made to
    // the editor.
    const EditorState before = stateOf(page);

    useHelp(page, how);

    QCOMPARE(ApplicationHelpFile(), exeDirOf(dir) + QStringLiteral("vopralis.hlp"));
    HelpWindow* help = CurrentHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // Together these checks ask for a separate top-level window that belongs to the form but does
    // not block it.
    QVERIFY(help->isWindow());
    QVERIFY(!help->isModal());
    QCOMPARE(help->parentWidget(), form.get());
    // An empty problem means the file was shown; otherwise the window keeps its error text there.
    QCOMPARE(help->problem(), QString());
    QVERIFY(
        help->browser()->document()->firstBlock().text().startsWith(QStringLiteral("Содержание")));
    QCOMPARE(help->browser()->verticalScrollBar()->value(), 0);
    QCOMPARE(stateOf(page), before);
    QCOMPARE(modal.dialogsRun + modal.messages.size(), 0);
}

void TestHelpViewer::repeatedUseRaisesTheOneWindowAtContents() {
    ScriptedModal modal;
    QTemporaryDir dir;
    QVERIFY(putHelpFile(dir));
    auto form = shownForm(exeDirOf(dir));
    QVERIFY(form);
    QTest::keyClick(form.get(), Qt::Key_F1);
    HelpWindow* help = CurrentHelpWindow();
    QVERIFY(help);
    // The scroll range depends on the laid-out size, so the window has to be on screen before the
    // range is read.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QScrollBar* scroll = help->browser()->verticalScrollBar();
    // Without a range the scroll bar would stay at 0, and the final check for a return to the top
    // would prove nothing.
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    // Closing must only hide the window: the pointers to it and its scroll bar are used again
    // below.
    help->close();
    // Someone changed the help setting in between: every use sets it again.
    SetApplicationHelpFile(QStringLiteral("/nowhere/other.hlp"));

    // The editor has to be the active window again before it receives the second F1.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);

    // The same pointer and a single HelpWindow child show that the closed window was reused and no
    // second one was made.
    QCOMPARE(CurrentHelpWindow(), help);
    QCOMPARE(form->findChildren<HelpWindow*>().size(), 1);
    QVERIFY(help->isVisible());
    QCOMPARE(ApplicationHelpFile(), exeDirOf(dir) + QStringLiteral("vopralis.hlp"));
    QCOMPARE(help->problem(), QString());
    QCOMPARE(scroll->value(), 0);
}

void TestHelpViewer::contentsLinkLeadsToItsSection() {
    QTemporaryDir dir;
    QVERIFY(putHelpFile(dir));
    auto form = shownForm(exeDirOf(dir));
    QVERIFY(form);
    const EditorPage page(*form);
    page.mnuHelp->trigger();
    HelpWindow* help = CurrentHelpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTextBrowser* browser = help->browser();
    // The search runs from the top, so it finds the entry in the contents before the section
    // heading of the same words.
    const QTextCursor link = browser->document()->find(QStringLiteral("Выход из программы"));
    QVERIFY(!link.isNull());
    // The found cursor sits at the end of the matched text. Moving 20 pixels left, say from x =
    // 200 to 180, puts the click on the link's letters instead of its edge. The rectangle is in
    // viewport coordinates, hence the click on the viewport.
    const QPoint onLink = browser->cursorRect(link).center() - QPoint(20, 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, onLink);
    // Any position below the top shows that the link was followed, since the window opened at 0.
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    QCOMPARE(help->problem(), QString());
}

void TestHelpViewer::unshowableHelpFileIsReportedByTheWindow_data() {
    QTest::addColumn<QString>("kind");
    // Nothing is created for this kind: it matches neither branch of the test, and the folder
    // stays empty.
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("a folder of that name") << QStringLiteral("folder");
}

void TestHelpViewer::unshowableHelpFileIsReportedByTheWindow() {
    QFETCH(QString, kind);
    ScriptedModal modal;
    QTemporaryDir dir;
    const QString helpPath = dir.filePath(QStringLiteral("vopralis.hlp"));
    if (kind == QLatin1String("empty")) {
        // Opening for writing is enough to create the file; nothing is written, so its length is
        // zero.
        QFile file(helpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("vopralis.hlp")));
    }
    auto form = shownForm(exeDirOf(dir));
    QVERIFY(form);
    const EditorPage page(*form);
    const EditorState before = stateOf(page);

    QTest::keyClick(form.get(), Qt::Key_F1);

    HelpWindow* help = CurrentHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // The message names the path as the platform writes it, so the expected path is converted to
    // native separators first.
    QVERIFY2(help->problem().contains(QDir::toNativeSeparators(helpPath)),
             qPrintable(help->problem()));
    // The page area carries the report itself, so the user reads the reason where the help text
    // would be.
    QCOMPARE(help->browser()->toPlainText(), help->problem());
    QCOMPARE(stateOf(page), before);
    // The failure must not be reported in a message box as well.
    QCOMPARE(modal.unscriptedCalls(), 0);

    // Once the file is there, the next use shows it in the same window.
    QFile::remove(helpPath);
    // The remove above clears the empty file and this call clears the folder. The one that does
    // not fit the kind simply fails, so neither result is checked. The name must be free for the
    // copy that follows.
    QDir(dir.path()).rmdir(QStringLiteral("vopralis.hlp"));
    QVERIFY(putHelpFile(dir));
    page.mnuHelp->trigger();
    QCOMPARE(CurrentHelpWindow(), help);
    // The earlier report must be gone once the file can be read.
    QCOMPARE(help->problem(), QString());
}

void TestHelpViewer::shippedHelpBeginsWithContentsThatReachEverySection() {
    QFile file(kShippedHelp);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    QCOMPARE(doc.firstBlock().text(), QStringLiteral("Содержание"));

    QSet<QString> anchors, links;
    // Qt keeps anchor names and link targets in the character format of text fragments, so every
    // fragment of every block is visited.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) anchors.insert(name);
            const QString href = format.anchorHref();
            // Only links within the document count. The leading # is dropped so that "#print" can
            // be matched with the anchor "print".
            if (href.startsWith(u'#')) links.insert(href.mid(1));
        }
    }
    QVERIFY(anchors.contains(QStringLiteral("contents")));
    for (const QString& link : links) QVERIFY2(anchors.contains(link), qPrintable(link));
    // With the loop above this makes the two sets equal: no link leads nowhere, and no section
    // lacks a link. It covers "contents" too, so something must link back to the contents.
    for (const QString& anchor : anchors) QVERIFY2(links.contains(anchor), qPrintable(anchor));
    QVERIFY(anchors.size() >= 10);
    // Printing, the check and the command-line tool have sections of their own.
    for (const char* section : {"print", "check", "tool"})
        QVERIFY2(anchors.contains(QLatin1String(section)), section);
}

QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
