// Open, save and the question list through the window's menu; new test, exit and the close
// request. The real window on the offscreen platform; the scripted stand-in answers the
// file dialogs and message boxes.

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/form.h"
#include "editor_page.h"
#include "event_loop.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"
#include "scripted_modal.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

// Two records that differ where the tests look: the right answer is the second in Q1 and the
// fourth in Q2, and only Q2 names a picture, the one that init() creates. Several tests compare
// saved files with these exact bytes.
const QByteArray kTwoQuestions =
    "10 45 90 75 60\r\n"
    "Q1\r\na1\r\n*b1\r\nc1\r\nd1\r\ne1\r\n\r\n"
    "Q2\r\na2\r\nb2\r\nc2\r\n*d2\r\ne2\r\npic.bmp\r\n";

// Compared as a whole, line break included, so it has to stay letter for letter equal to the
// window's text.
const QString kUnsaved = QStringLiteral("Не сохранены изменеиия в файле!\r\nБудете сохранять?");

// A missing file gives "<missing>" and not an empty array, so it cannot pass for an empty file in
// a comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because QVERIFY leaves the function with a plain return. The file is closed when f
// goes out of scope, so the bytes are on disk before the program opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Each test, and each data row, gets its own temporary program folder and window. A test writes
// its files there, queues answers in a local ScriptedModal, triggers a menu action, and then
// checks the document, the widgets, the recorded requests and the bytes on disk. Opening a test
// whose first question has a stored answer sets Modified, so tests that depend on the flag either
// expect that or set it themselves.
class TestFilesAndClosing : public QObject {
    Q_OBJECT

private:
    // The order matters: members are destroyed from the last to the first, so the page goes before
    // the form it was made from, and the form before the folder it works in.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<EditorPage> m_page;

    QString answerDir() const { return m_dir->path() + "/Answer/"; }

    // Opens a file through the menu command with the scripted dialog.
    void open(ScriptedModal& modal, const QString& path, bool answersAMessage = false) {
        modal.chooseFile(path);
        // This message is answered after the file has been chosen. An answer needed before the
        // file dialog has to be queued by the caller, ahead of this call.
        if (answersAMessage) modal.answerMessage();
        m_page->mnuOpTest->trigger();
    }

    // Needs five values, in the order in which the five numbers stand in the file's header.
    void fillSettings(const QStringList& values) {
        QLineEdit* fields[] = {m_page->EdNumAns, m_page->EdTime, m_page->EdBall4, m_page->EdBall3,
                               m_page->EdBall2};
        for (int i = 0; i < 5; ++i) fields[i]->setText(values[i]);
    }

private slots:
    // Without this, closing the form in one test could make Qt quit the application by itself,
    // which would blur what the tests about leaving are looking for.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        // The program folder starts with the two subfolders the tests use: Answer for test files
        // and Picture for images.
        QVERIFY(QDir(m_dir->path()).mkpath("Answer"));
        QVERIFY(QDir(m_dir->path()).mkpath("Picture"));
        // One plain colour, so that a single pixel is enough to tell that this picture is the one
        // on screen.
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(m_dir->path() + "/Picture/pic.bmp"));
        // The folder is passed with a slash at its end; file dialogs are then expected to start in
        // Answer below it.
        m_form = std::make_unique<TTestForm>(m_dir->path() + u'/');
        m_page = std::make_unique<EditorPage>(*m_form);
        m_form->show();
        // The tests send mouse clicks and keys, so the window has to be on screen before any of
        // them begins.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup() {
        // The page was made from the form, so it is dropped first. The folder stays until the next
        // init() replaces it or the test object is destroyed.
        m_page.reset();
        m_form.reset();
    }

    void cancellingADialogChangesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("open") << "mnuOpTest";
        QTest::newRow("save") << "mnuSave";
        QTest::newRow("question list") << "N2";
    }

    void cancellingADialogChangesNothing() {
        QFETCH(QString, command);
        ScriptedModal modal;
        writeFile(answerDir() + "t.txt", kTwoQuestions);
        open(modal, answerDir() + "t.txt");
        // A copy and not a reference: the live document could change along with the command and
        // would then be compared with itself.
        const TestDocument before = m_page->document();
        const QStringList entries = QDir(answerDir()).entryList(QDir::Files);
        modal.cancelFileDialog();
        m_page->action(command)->trigger();
        QCOMPARE(m_page->document().QuestionCount, before.QuestionCount);
        QCOMPARE(m_page->document().table, before.table);
        QCOMPARE(m_page->document().Modified, before.Modified);
        // A cancelled save or question list must not leave a file behind, not even an empty one.
        QCOMPARE(QDir(answerDir()).entryList(QDir::Files), entries);
        QVERIFY(modal.messages.isEmpty());
        // The last request is the cancelled dialog; the one before it belongs to open().
        QCOMPARE(modal.fileRequests.last().directory, m_dir->path() + "/Answer");
    }

    void openShowsTheFirstQuestion() {
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        // A reference to the live document, so the checks below see its state after the file was
        // opened.
        const TestDocument& doc = m_page->document();
        QCOMPARE(doc.QuestionCount, 2);
        QCOMPARE(doc.CurrentQuestion, 1);
        QCOMPARE(m_page->Label1->text(), QStringLiteral("Всего вопросов: 2"));
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос: 1"));
        QCOMPARE(m_page->StText->ansiText(), QByteArray("Q1"));
        QCOMPARE(m_page->StText2->ansiText(), QByteArray("b1"));
        // The group counts from 0: the * stands before the second answer, b1, which gives 1.
        QCOMPARE(m_page->RadioGroup1->itemIndex(), 1);
        QCOMPARE(m_page->Label6->text(), QStringLiteral("two"));
        QCOMPARE(doc.TestName, QStringLiteral("two"));
        QCOMPARE(doc.TestFileName, answerDir() + "two.txt");
        QVERIFY(m_page->SpeedButton6->isEnabled());
        // Selecting the stored answer ran the radio group's rule.
        QVERIFY(doc.Modified);
        QCOMPARE(modal.fileRequests.first().filters,
                 QStringList({"Все тесты (*.txt *.dat)", "Текстовый файл теста (*.txt)",
                              "Кодированный файл теста (*.dat)"}));
        QCOMPARE(modal.fileRequests.first().defaultSuffix, QStringLiteral("txt"));
        // Moves on to question 2, whose record names pic.bmp. The red pixel shows that the picture
        // was read from the Picture folder.
        QTest::mouseClick(m_page->SpeedButton2, Qt::LeftButton);
        QVERIFY(!m_page->Image1->isHidden());
        QCOMPARE(m_page->Image1->picture().pixelColor(0, 0), QColor(Qt::red));
    }

    // A file with a header and no records is accepted: the count is 0, but the current question is
    // 1 and its fields are empty.
    void openAHeaderOnlyFile() {
        ScriptedModal modal;
        writeFile(answerDir() + "empty.txt", "1 2 3 4 5\r\n");
        open(modal, answerDir() + "empty.txt");
        QCOMPARE(m_page->Label1->text(), QStringLiteral("Всего вопросов: 0"));
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос: 1"));
        QCOMPARE(m_page->document().CurrentQuestion, 1);
        QVERIFY(m_page->StText->ansiText().isEmpty());
        // -1 means that no answer is chosen. With no stored answer to select, opening leaves
        // Modified false, unlike opening a file with questions.
        QCOMPARE(m_page->RadioGroup1->itemIndex(), -1);
        QVERIFY(m_page->Image1->isHidden());
        QVERIFY(m_page->SpeedButton6->isEnabled());
        QVERIFY(!m_page->document().Modified);
        // The second number of the header goes to the time field, so "1 2 3 4 5" shows 2 there.
        QCOMPARE(m_page->EdTime->text(), QStringLiteral("2"));
    }

    void titleFromTheFileName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        // The title is the name without its last four characters, and above 25 characters it is
        // cut and gets a dot. Here 34 characters lose ".txt", leaving 30, which become 25 letters
        // and ".".
        QTest::newRow("30 characters") << QString(30, u'д') + ".txt" << QString(25, u'д') + ".";
        QTest::newRow("25 characters") << QString(25, u'ж') + ".txt" << QString(25, u'ж');
        // The four characters go even when they are no extension: 11 letters become 7, and "abcd"
        // in the next row becomes an empty title.
        QTest::newRow("no extension") << "Контрольная"
                                      << "Контрол";
        QTest::newRow("four characters") << "abcd"
                                         << "";
    }

    void titleFromTheFileName() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        ScriptedModal modal;
        // A name that does not end in "txt" is coded: write it through the program.
        writeFile(answerDir() + "plain.txt", kTwoQuestions);
        open(modal, answerDir() + "plain.txt");
        modal.chooseFile(answerDir() + fileName);
        m_page->mnuSave->trigger();
        open(modal, answerDir() + fileName);
        // No message may have come up: neither the save nor the two openings should ask or report
        // anything for these names.
        QVERIFY(modal.messages.isEmpty());
        QCOMPARE(m_page->Label6->text(), title);
    }

    void damagedFileLeavesTheTestBeingEdited_data() {
        QTest::addColumn<QByteArray>("bytes");
        // One number short of the five that a header needs.
        QTest::newRow("header of four numbers") << QByteArray("1 2 3 4\r\nQ\r\n");
        QTest::newRow("empty file") << QByteArray();
        // The table holds 100 questions, so one record more makes the whole file refused; it is
        // not cut to the first 100.
        QTest::newRow("101 records")
            << QByteArray("1 2 3 4 5\r\n") +
                   QByteArray("Q\r\na\r\nb\r\nc\r\nd\r\ne\r\n\r\n").repeated(101);
    }

    void damagedFileLeavesTheTestBeingEdited() {
        QFETCH(QByteArray, bytes);
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        // Typed and not saved, so the next opening has to ask about it before the file dialog
        // comes up.
        m_page->EdNumAns->setText("33");
        const TestDocument before = m_page->document();
        writeFile(answerDir() + "bad.txt", bytes);
        // The setting typed is a change: not saved.
        modal.answerMessage(MessageAnswer::No);
        // The answers are used in this order: No to the unsaved change, the choice of the file,
        // then the message about the damaged file.
        open(modal, answerDir() + "bad.txt", true);
        QCOMPARE(modal.messages.size(), 2);
        QCOMPARE(modal.messages[0].text, QStringLiteral("Сохранить изменения в тесте «two»?"));
        QCOMPARE(modal.messages[1].text, QStringLiteral("Файл поврежден!"));
        QCOMPARE(modal.messages[1].caption, QStringLiteral("Ошибка!"));
        QCOMPARE(modal.messages[1].kind, MessageKind::Message);
        const TestDocument& doc = m_page->document();
        // The file is refused as a whole: the table, the counters and the settings must be those
        // of the test opened before it.
        QCOMPARE(doc.table, before.table);
        QCOMPARE(doc.QuestionCount, before.QuestionCount);
        QCOMPARE(doc.CurrentQuestion, before.CurrentQuestion);
        QCOMPARE(doc.settings, before.settings);
        // The field still shows the typed value, so No to saving did not throw the typing away
        // when the opening failed.
        QCOMPARE(m_page->EdNumAns->text(), QStringLiteral("33"));
        QCOMPARE(m_page->Label6->text(), QStringLiteral("two"));
        QCOMPARE(m_page->StText->ansiText(), QByteArray("Q1"));
    }

    void fileThatCannotBeOpenedIsReported() {
        ScriptedModal modal;
        open(modal, answerDir() + "missing.txt", true);
        QCOMPARE(modal.messages.size(), 1);
        // A file that cannot be opened is reported as an error, a different kind of message from
        // the one for a file with damaged contents.
        QCOMPARE(modal.messages[0].kind, MessageKind::Error);
        QVERIFY(modal.messages[0].text.contains("missing.txt"));
        QCOMPARE(m_page->document().QuestionCount, 0);
        // The label has no number, as no test has been opened in this window yet.
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос"));
    }

    void saveChecksTheSettingFields_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("kind");  // of the message; -1: the file is written
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("time empty")
            << QStringList{"10", "", "90", "75", "60"} << int(MessageKind::Message) << QByteArray();
        QTest::newRow("spaces") << QStringList{"10", "45", "  ", "75", "60"}
                                << int(MessageKind::Error) << QByteArray();
        // The first value and the three marks are cut to 8 bits: 300 - 256 = 44, and -1 becomes
        // 255. The time, 100000, is written whole. "$10" and "0x1f" are read as hexadecimal,
        // giving 16 and 31.
        QTest::newRow("300 keeps its low 8 bits")
            << QStringList{"300", "100000", "-1", "$10", "0x1f"} << -1
            << QByteArray("44 100000 255 16 31\r\n");
    }

    void saveChecksTheSettingFields() {
        QFETCH(QStringList, fields);
        QFETCH(int, kind);
        QFETCH(QByteArray, header);
        ScriptedModal modal;
        fillSettings(fields);
        const QString target = answerDir() + "out.txt";
        modal.chooseFile(target);
        // Rows with a kind of -1 expect no message, so no answer is queued for them.
        if (kind >= 0) modal.answerMessage();
        m_page->mnuSave->trigger();
        if (kind < 0) {
            QVERIFY(modal.messages.isEmpty());
            QCOMPARE(readAll(target), header);
            // The field keeps the "300" that was typed, although 44 went into the file.
            QCOMPARE(m_page->EdNumAns->text(), fields[0]);
            return;
        }
        QCOMPARE(modal.messages.size(), 1);
        QCOMPARE(int(modal.messages[0].kind), kind);
        // The empty field has a fixed text to compare; for the field of spaces only the kind of
        // message is checked.
        if (kind == int(MessageKind::Message)) {
            QCOMPARE(modal.messages[0].text,
                     QStringLiteral("Заполните поля норм времени и оценок!"));
            QCOMPARE(modal.messages[0].caption, QStringLiteral("Ошибка!"));
        }
        // Although a name was chosen, a setting that is not accepted must leave no file under it.
        QVERIFY(!QFile::exists(target));
    }

    void saveWritesTheTableAndClearsModified() {
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        // Opening has set the flag, so the false found after saving is the work of the save.
        QVERIFY(m_page->document().Modified);
        // Typed but not stored: asked about, and answered No, not saved.
        QTest::keyClicks(m_page->StText, " typed");
        const QString target = answerDir() + "two.txt";  // over the existing file
        modal.chooseFile(target);
        modal.answerMessage(MessageAnswer::No);
        m_page->mnuSave->trigger();
        QCOMPARE(modal.messages.size(), 1);
        QCOMPARE(modal.messages[0].text,
                 QStringLiteral("Вопрос 1 изменён на экране, но не "
                                "запомнен. Запомнить его перед сохранением?"));
        // After No the words typed on screen stay out of the file, and the stored table gives back
        // the same bytes that were read, so opening and saving lose nothing.
        QCOMPARE(readAll(target), kTwoQuestions);
        QVERIFY(!m_page->document().Modified);
        QCOMPARE(modal.fileRequests.last().fileName, QStringLiteral("two"));
        // Saving proposes dat, the coded form, while opening proposes txt. The chosen name ends in
        // txt, so the file is still written as plain text.
        QCOMPARE(modal.fileRequests.last().defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(modal.fileRequests.last().filters,
                 QStringList({"Кодированный файл теста (*.dat)", "Текстовый файл (*.txt)"}));
    }

    void savingAnEmptyTestWritesTheHeaderAlone() {
        ScriptedModal modal;
        modal.chooseFile(answerDir() + "none.txt");
        m_page->mnuSave->trigger();
        // These are the values a new window starts with, written without any record after them.
        QCOMPARE(readAll(answerDir() + "none.txt"), QByteArray("10 45 90 75 60\r\n"));
    }

    void questionList() {
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        // The title is changed after opening, so the checks can tell it from the file name "two":
        // the list takes its heading and proposed name from the label.
        m_page->Label6->setText(QStringLiteral("Физика"));
        const bool modified = m_page->document().Modified;
        modal.chooseFile(answerDir() + "list.dat");
        m_page->N2->trigger();
        // The title in Windows-1251, one byte for each of its six letters, then the numbered
        // questions without their answers. The list is plain text although the chosen name ends in
        // .dat.
        QCOMPARE(readAll(answerDir() + "list.dat"),
                 QByteArray("\xD4\xE8\xE7\xE8\xEA\xE0\r\n1. Q1\r\n2. Q2\r\n"));
        // Writing the list does not save the test, so the flag has to stay as it was.
        QCOMPARE(m_page->document().Modified, modified);
        QCOMPARE(modal.fileRequests.last().fileName, QStringLiteral("Физика"));
        QCOMPARE(modal.fileRequests.last().filters, QStringList({"Текстовый файл (*.txt)"}));
    }

    // The list's proposed name is the plain test's own: a file that reads as a test is
    // replaced only when the teacher says Yes to a question whose default is No.
    void questionListOverAFile_data() {
        QTest::addColumn<QByteArray>("existing");  // empty: no file there
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a test, No") << kTwoQuestions << true << false << false;
        QTest::newRow("a test, Yes") << kTwoQuestions << true << true << true;
        // These bytes do not read as a test, so the file is replaced without a question.
        QTest::newRow("a file that is no test")
            << QByteArray("список\r\n") << false << false << true;
        QTest::newRow("no file") << QByteArray() << false << false << true;
    }

    void questionListOverAFile() {
        QFETCH(QByteArray, existing);
        QFETCH(bool, asks);
        QFETCH(bool, yes);
        QFETCH(bool, replaced);
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        const QString target = answerDir() + "Физика.txt";
        // Empty bytes stand for "no file", so nothing is written in that row and the command has
        // to create the file itself.
        if (!existing.isEmpty()) writeFile(target, existing);
        m_page->Label6->setText(QStringLiteral("Физика"));
        modal.chooseFile(target);
        if (asks) modal.answerMessage(yes ? MessageAnswer::Yes : MessageAnswer::No);
        m_page->N2->trigger();
        // Opening the test brings up no message, so the count belongs to the list command alone.
        QCOMPARE(modal.messages.size(), asks ? 1 : 0);
        if (asks) {
            const MessageRequest& question = modal.messages.constFirst();
            QCOMPARE(question.kind, MessageKind::Confirm);
            QCOMPARE(question.caption, QStringLiteral("Confirm"));
            QCOMPARE(question.text, QStringLiteral("Файл Физика.txt содержит тест!\r\n"
                                                   "Заменить его списком вопросов?"));
            QVERIFY(!question.yesIsDefault);
        }
        const QByteArray list("\xD4\xE8\xE7\xE8\xEA\xE0\r\n1. Q1\r\n2. Q2\r\n");
        // When the list was refused the old bytes must be untouched; otherwise the file must hold
        // exactly the list, with nothing left of what was there.
        QCOMPARE(readAll(target), replaced ? list : existing);
    }

    void newTest_data() {
        QTest::addColumn<bool>("modified");
        QTest::newRow("with unsaved changes") << true;
        QTest::newRow("without") << false;
    }

    void newTest() {
        QFETCH(bool, modified);
        ScriptedModal modal;
        writeFile(answerDir() + "two.txt", kTwoQuestions);
        open(modal, answerDir() + "two.txt");
        QTest::mouseClick(m_page->SpeedButton2, Qt::LeftButton);  // shows the picture
        // Set by hand because opening has already made it true, and one row needs it false.
        m_page->document().Modified = modified;
        // Remembered so that the test can show that the command leaves this button as it found it.
        const bool removeEnabled = m_page->SpeedButton4->isEnabled();
        m_page->mnuNew->trigger();
        const TestDocument& doc = m_page->document();
        // The command keeps the flag in both rows and, as checked further down, asks nothing.
        QCOMPARE(doc.Modified, modified);
        QCOMPARE(doc.QuestionCount, 0);
        // After the command the current question is 0, whereas a file with a header alone gives 1.
        QCOMPARE(doc.CurrentQuestion, 0);
        QCOMPARE(doc.table, QuestionTable());
        for (QLabel* l : {m_page->Label1, m_page->Label2}) QVERIFY(l->text().isEmpty());
        QVERIFY(m_page->Label6->text().isEmpty());
        QVERIFY(m_page->StText->ansiText().isEmpty());
        QVERIFY(m_page->StText2->ansiText().isEmpty());
        QCOMPARE(m_page->RadioGroup1->itemIndex(), -1);
        QVERIFY(!m_page->SpeedButton6->isEnabled());
        QCOMPARE(m_page->SpeedButton4->isEnabled(), removeEnabled);
        // The picture shown before the command is still visible after it.
        QVERIFY(!m_page->Image1->isHidden());
        const QStringList defaults = {m_page->EdNumAns->text(), m_page->EdTime->text(),
                                      m_page->EdBall4->text(), m_page->EdBall3->text(),
                                      m_page->EdBall2->text()};
        // The time field gets 60 here, while a window just opened starts with 45, as the saving of
        // an empty test shows.
        QCOMPARE(defaults, QStringList({"10", "60", "90", "75", "60"}));
        QVERIFY(modal.messages.isEmpty());
        // Adds a question to the emptied test, which must become number 1. doc refers to the live
        // document, so it shows the new count.
        QTest::mouseClick(m_page->SpeedButton3, Qt::LeftButton);
        QCOMPARE(doc.QuestionCount, 1);
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос: 1"));
    }

    void leaving_data() {
        QTest::addColumn<bool>("byExit");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");  // to the question, when asked
        QTest::addColumn<bool>("ends");
        // -1 means that no question is expected, so no answer is queued and no message may be
        // recorded.
        QTest::newRow("exit, nothing unsaved") << true << false << -1 << true;
        // The question is whether to save, so Yes keeps the program open and No ends it.
        QTest::newRow("exit, unsaved, Yes") << true << true << int(MessageAnswer::Yes) << false;
        QTest::newRow("exit, unsaved, No") << true << true << int(MessageAnswer::No) << true;
        QTest::newRow("close, nothing unsaved") << false << false << -1 << true;
        QTest::newRow("close, unsaved, Yes") << false << true << int(MessageAnswer::Yes) << false;
        QTest::newRow("close, unsaved, No") << false << true << int(MessageAnswer::No) << true;
    }

    void leaving() {
        QFETCH(bool, byExit);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        ScriptedModal modal;
        m_page->document().Modified = modified;
        if (answer >= 0) modal.answerMessage(MessageAnswer(answer));
        bool closed = false;
        // The lambda captures by reference because "closed" is read after the call. Both ways of
        // leaving go through the same check of whether the program ended.
        const bool ended = EndsProgram([&] {
            if (byExit)
                m_page->mnuExit->trigger();
            else
                closed = m_form->close();
        });
        QCOMPARE(ended, ends);
        // close() returns whether the window agreed to close, which must match the ending of the
        // program.
        if (!byExit) QCOMPARE(closed, ends);
        // The answer itself saves nothing and does not touch the flag.
        QCOMPARE(m_page->document().Modified, modified);
        QCOMPARE(modal.messages.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(modal.messages[0].kind, MessageKind::Confirm);
            QCOMPARE(modal.messages[0].text, kUnsaved);
            QCOMPARE(modal.messages[0].caption, QStringLiteral("Confirm"));
        }
        // A queued answer left over would mean that an expected question never came up.
        QVERIFY(modal.allAnswersUsed());
    }
};

QTEST_MAIN(TestFilesAndClosing)
#include "test_files_and_closing.moc"
