/*
 * Gives tests one handle on the editor window: widgets are found by object name, and the edited
 * test is reached through the form's session. Parts that exist from the start are resolved once in
 * the constructor, while those that may appear later are searched for at each call. The page keeps
 * no copy of the document or of the screen, so its answers reflect the moment of the call. The
 * describe functions turn that state into plain text, which a test can take before and after a
 * command and compare.
 */
#include "editor_page.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "core/ansi.h"
#include "editor/check_window.h"
#include "editor/form.h"
#include "editor/recovery_controller.h"
#include "editor/recovery_writer.h"
#include "platform/file_dialog.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"
#include "spelling/spelling_support.h"

namespace vopralis::testing {

namespace {

// Searches all descendants of the form for a child that matches both the name and the type T, so a
// control that exists under the right name but with another type counts as missing too. qFatal
// ends the program, hence callers never receive null and the members need no checks.
template <typename T>
T* required(const TTestForm& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("the editor window has no %s", name);
    return child;
}

}  // namespace

// The form must have built its controls, menus and dialogs before a page is made, because each
// initialiser searches for its object at once. The pointers are borrowed: the form's object tree
// owns what they point to, so the page must not be used after the form is gone. A control added
// here also needs its object name set in the window, or every test that makes a page stops.
EditorPage::EditorPage(TTestForm& form)
    : form(form),
      Image1(required<ImageBox>(form, "Image1")),
      RadioGroup1(required<RadioGroup>(form, "RadioGroup1")),
      Label1(required<QLabel>(form, "Label1")),
      Label2(required<QLabel>(form, "Label2")),
      Label6(required<QLineEdit>(form, "Label6")),
      LbUnstored(required<QLabel>(form, "LbUnstored")),
      LbNumAns(required<QLabel>(form, "LbNumAns")),
      LbTime(required<QLabel>(form, "LbTime")),
      LbBall4(required<QLabel>(form, "LbBall4")),
      LbBall3(required<QLabel>(form, "LbBall3")),
      LbBall2(required<QLabel>(form, "LbBall2")),
      EdNumAns(required<QLineEdit>(form, "EdNumAns")),
      EdTime(required<QLineEdit>(form, "EdTime")),
      EdBall4(required<QLineEdit>(form, "EdBall4")),
      EdBall3(required<QLineEdit>(form, "EdBall3")),
      EdBall2(required<QLineEdit>(form, "EdBall2")),
      StText(required<PlainTextBox>(form, "StText")),
      StText1(required<PlainTextBox>(form, "StText1")),
      StText2(required<PlainTextBox>(form, "StText2")),
      StText3(required<PlainTextBox>(form, "StText3")),
      StText4(required<PlainTextBox>(form, "StText4")),
      StText5(required<PlainTextBox>(form, "StText5")),
      ToolBar1(required<ToolBar>(form, "ToolBar1")),
      SpeedButton1(required<SpeedButton>(form, "SpeedButton1")),
      SpeedButton2(required<SpeedButton>(form, "SpeedButton2")),
      SpeedButton3(required<SpeedButton>(form, "SpeedButton3")),
      SpeedButton4(required<SpeedButton>(form, "SpeedButton4")),
      SpeedButton5(required<SpeedButton>(form, "SpeedButton5")),
      SpeedButton6(required<SpeedButton>(form, "SpeedButton6")),
      SpeedButton7(required<SpeedButton>(form, "SpeedButton7")),
      N1(required<QMenu>(form, "N1")),
      mnuService(required<QMenu>(form, "mnuService")),
      mnu(required<QMenu>(form, "mnu")),
      mnuNew(required<QAction>(form, "mnuNew")),
      mnuOpTest(required<QAction>(form, "mnuOpTest")),
      mnuSaveTest(required<QAction>(form, "mnuSaveTest")),
      mnuSave(required<QAction>(form, "mnuSave")),
      N2(required<QAction>(form, "N2")),
      N6(required<QAction>(form, "N6")),
      mnuExit(required<QAction>(form, "mnuExit")),
      mnuHelp(required<QAction>(form, "mnuHelp")),
      mnuAbout(required<QAction>(form, "mnuAbout")),
      mnuUndo(required<QAction>(form, "mnuUndo")),
      mnuRedo(required<QAction>(form, "mnuRedo")),
      mnuCheck(required<QAction>(form, "mnuCheck")),
      mnuPrintTest(required<QAction>(form, "mnuPrintTest")),
      mnuExportMoodle(required<QAction>(form, "mnuExportMoodle")),
      mnuExportGift(required<QAction>(form, "mnuExportGift")),
      mnuExportAiken(required<QAction>(form, "mnuExportAiken")),
      mnuImport(required<QAction>(form, "mnuImport")),
      mnuImportDocument(required<QAction>(form, "mnuImportDocument")),
      mnuRestore(required<QAction>(form, "mnuRestore")),
      mnuStoreQuestion(required<QAction>(form, "mnuStoreQuestion")),
      mnuSpelling(required<QAction>(form, "mnuSpelling")),
      mnuResults(required<QAction>(form, "mnuResults")),
      OpenDialog(required<FileDialog>(form, "OpenDialog")),
      SaveDialog(required<FileDialog>(form, "SaveDialog")),
      SaveDialog1(required<FileDialog>(form, "SaveDialog1")),
      OpenPictureDialog(required<FileDialog>(form, "OpenPictureDialog")),
      ImportDialog(required<FileDialog>(form, "ImportDialog")),
      ExportDialogs{required<FileDialog>(form, "ExportMoodleDialog"),
                    required<FileDialog>(form, "ExportGiftDialog"),
                    required<FileDialog>(form, "ExportAikenDialog")} {}

// Answers are numbered from 1, the array from 0: k = 1 gives StText1, k = 5 gives StText5, and 0
// or 6 gives null. StText, which describeScreen lists ahead of the answers, is not among them. The
// array must hold AnswersPerQuestion boxes, since that constant is the upper bound of the check.
PlainTextBox* EditorPage::answerBox(int k) const {
    PlainTextBox* const boxes[] = {StText1, StText2, StText3, StText4, StText5};
    return (k >= 1 && k <= AnswersPerQuestion) ? boxes[k - 1] : nullptr;
}

QAction* EditorPage::action(const QString& name) const { return form.findChild<QAction*>(name); }

QLabel* EditorPage::LbNotice() const { return form.findChild<QLabel*>(QStringLiteral("LbNotice")); }

// A window that was closed but not destroyed is still found, so a non-null result does not mean
// that it is on screen; ask isVisible() for that. The same holds for the overview and find windows
// below.
CheckWindow* EditorPage::checkWindow() const {
    return form.findChild<CheckWindow*>(QStringLiteral("CheckWindow"));
}

QWidget* EditorPage::overviewWindow() const {
    return form.findChild<QWidget*>(QStringLiteral("OverviewWindow"));
}

// Searched from the form and not from overviewWindow(), so callers need not fetch the window
// first.
QTableView* EditorPage::overviewList() const {
    return form.findChild<QTableView*>(QStringLiteral("OverviewList"));
}

QWidget* EditorPage::findWindow() const {
    return form.findChild<QWidget*>(QStringLiteral("FindWindow"));
}

// Unlike the members set in the constructor, this and the recovery writer are looked up without a
// check, so the result can be null.
SpellingSupport* EditorPage::spelling() const {
    return form.findChild<SpellingSupport*>(QStringLiteral("Spelling"));
}

RecoveryWriter* EditorPage::recoveryWriter() const {
    return form.findChild<RecoveryWriter*>(QStringLiteral("RecoveryWriter"));
}

// Joins three layers: the document's counters, its filled slots and what the widgets show. A
// change in just one of them, such as text typed but not stored, still alters the result. The
// modified flag is printed as 1 or 0.
QString EditorPage::describeState() const {
    const TestDocument& d = document();
    return QStringLiteral("count %1 current %2 modified %3\n")
               .arg(d.QuestionCount)
               .arg(d.CurrentQuestion)
               .arg(d.Modified) +
           describeQuestions(d) + describeScreen();
}

QString EditorPage::describeQuestions(const TestDocument& d) {
    QString lines;
    // Walks every slot up to MaxQuestions and not just QuestionCount, so a question left beyond
    // the count shows up as well. Empty slots are skipped but the numbers are kept: with slots 1
    // and 3 filled the lines begin "slot 1" and "slot 3".
    for (int n = 1; n <= MaxQuestions; ++n) {
        const Question& q = d.table.slot(n);
        if (q.isEmpty()) continue;
        // The order inside the brackets is picture, question, then the answers, parted by "|"; an
        // empty field still leaves its separator, so positions stay comparable.
        QStringList parts{FromAnsi(q.picture), FromAnsi(q.question)};
        for (const QByteArray& a : q.answers) parts << FromAnsi(a);
        lines += QStringLiteral("slot %1 [%2] right %3\n")
                     .arg(n)
                     .arg(parts.join(u'|'))
                     .arg(q.rightAnswer);
    }
    return lines;
}

// Reads the widgets and never the document, which is what lets a test notice that the two differ.
QString EditorPage::describeScreen() const {
    QStringList boxes{FromAnsi(StText->ansiText())};
    for (int k = 1; k <= AnswersPerQuestion; ++k) boxes << FromAnsi(answerBox(k)->ansiText());
    // isVisible() is true only while the window and all parents of the picture are shown too, so
    // descriptions are comparable only when taken with the window in the same state. The two
    // button values are 1 when enabled.
    return QStringList{
        QStringLiteral("labels [%1] [%2]").arg(Label1->text(), Label2->text()),
        QStringLiteral("boxes [%1] item %2").arg(boxes.join(u'|')).arg(RadioGroup1->itemIndex()),
        QStringLiteral("image %1 remove %2 attach %3")
            .arg(Image1->isVisible())
            .arg(SpeedButton4->isEnabled())
            .arg(SpeedButton6->isEnabled())}
        .join(u'\n');
}

// The live document of the session, not a snapshot: later edits show through the reference, and
// changes made through it reach the editor. To compare states, keep a description instead.
TestDocument& EditorPage::document() const { return form.session().document(); }

// Callers must give the test up with std::move and should not rely on its contents afterwards.
void EditorPage::takeOver(TestFileContent&& test) const {
    form.session().openTest(std::move(test), QString());
}

void EditorPage::showQuestionNumber(int n) const { form.showQuestionNumber(n); }

void EditorPage::keepRecoveryCopy() const {
    form.findChild<RecoveryController*>(QStringLiteral("RecoveryController"))->keepCopy();
}

// The connections last until `context` or the session is destroyed, so whatever `changed` captures
// by reference must live as long as that. One command can emit several of these signals, and
// `changed` then runs once for each; it has to bear repeated calls.
void EditorPage::onChange(QObject* context, const std::function<void()>& changed) const {
    const EditSession* session = &form.session();
    QObject::connect(session, &EditSession::contentChanged, context, changed);
    QObject::connect(session, &EditSession::currentChanged, context, changed);
    QObject::connect(session, &EditSession::countChanged, context, changed);
    QObject::connect(session, &EditSession::draftChanged, context, changed);
    QObject::connect(session, &EditSession::modifiedChanged, context, changed);
}

// Goes through the application's top-level windows, so it needs no page or form. A hidden window
// of that name is passed over, and a visible one that is not a QDialog gives null.
QDialog* EditorPage::longJobWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"LongJobWindow" && window->isVisible())
            return qobject_cast<QDialog*>(window);
    return nullptr;
}

}  // namespace vopralis::testing
