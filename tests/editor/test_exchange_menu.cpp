// Export and import in the menu "Сервис", through the real window: a click on the menu and its
// item, the scripted file dialogs and the report window.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "editor/exchange_report_window.h"
#include "editor_fixture.h"
#include "exchange/exchange_files.h"
#include "platform/widgets/plain_text_box.h"
#include "tests/exchange/other_test_folder.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Gives the path of a sample file. VOPRALIS_TEST_DATA comes from the build and must be a plain
// string literal, because it is joined with "/exchange/" into one literal before QStringLiteral
// sees it.
QString exchangeFixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/exchange/") + name;
}

// A missing or unreadable file gives an empty array, the same as an empty file, so a check for
// expected content fails instead of stopping the program.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of what a report window showed. It is filled while the window is open and read by the
// test after the menu command has returned. alternativeText stays empty when the window has no
// third button.
struct SeenReport {
    QString caption;
    QString text;
    QString acceptText;
    QString alternativeText;
    bool asks = false;
    QImage shot;
};

// Pictures go to the folder "screenshots" beside the test program, which is made when absent. The
// result of save() is not looked at, so a picture that cannot be written does not fail a test.
void saveShot(const QImage& shot, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    shot.save(folder + u'/' + name, "PNG");
}

}  // namespace

// Each test loads questions, queues the answers to the dialogs it expects in the order they will
// appear, and then clicks the menu item. The queue has to be complete before the click, because
// the dialogs are answered while the command runs. Afterwards the test compares the recorded
// requests and messages, the document, the labels and the files on disk. Refusals and cancelled
// commands are checked with describeState(), taken before and after.
class TestExchangeMenu : public EditorTestCase {
    Q_OBJECT

    QString answerDir() const { return m_fx->exeDir() + QStringLiteral("Answer/"); }

    // The next report window: what it says, then a click on its accept or cancel button.
    void expectReport(SeenReport* seen, bool accept = true) {
        // Passing false presses Cancel, so it suits a window that asks something: a report that
        // merely informs has no cancel button.
        expectReportClick(seen, accept ? Click::Accept : Click::Cancel);
    }
    enum class Click { Accept, Cancel, Alternative };
    // Queues a handler for the next dialog. It runs after this function has returned, so the
    // SeenReport must live until the menu command is done, and the click choice is captured by
    // value.
    void expectReportClick(SeenReport* seen, Click click) {
        m_fx->modal.handleDialog([seen, click](QDialog& dialog) {
            // The cast is not checked at run time: the dialog that takes this handler must be an
            // ExchangeReportWindow. An answer queued out of order would bring another kind of
            // dialog here.
            auto& window = static_cast<ExchangeReportWindow&>(dialog);
            seen->caption = window.windowTitle();
            seen->text = window.text();
            // The cancel button is what tells a question from a plain report, so its presence is
            // recorded as "asks".
            seen->asks = window.cancelButton() != nullptr;
            seen->acceptText = window.acceptButton()->text();
            if (window.alternativeButton())
                seen->alternativeText = window.alternativeButton()->text();
            // Shown first, so that the picture has the window's real layout and the click lands on
            // a visible button.
            window.show();
            seen->shot = window.grab().toImage();
            // cancelButton() and alternativeButton() may be null, so the test must choose a button
            // that the expected window has.
            QPushButton* button = click == Click::Accept   ? window.acceptButton()
                                  : click == Click::Cancel ? window.cancelButton()
                                                           : window.alternativeButton();
            QTest::mouseClick(button, Qt::LeftButton);
            // The click has set the dialog's result; handing it back lets the command go on as
            // after a real answer.
            return window.result();
        });
    }

    // Question 2 has no right answer: the checker's error.
    void preloadTwo() {
        // The second argument is the number of the right answer counted from 1, and 0 marks none.
        // Question 1 therefore has answer 2 right, which reads back from an exported file as
        // correct.value(1).
        m_fx->preload({makeQuestion("1", 2), makeQuestion("2", 0)});
        // The title on screen gives the proposed file name and, for Moodle, the category, so the
        // export tests look for this word in both places.
        page().Label6->setText(QStringLiteral("Физика"));
    }

private slots:
    void exchangeFollowsPrinting() {
        QMenuBar* bar = form().menuBar();
        // The menu title is not a widget of its own, so the click goes to the bar at the centre of
        // the title's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(page().mnuService->menuAction()).center());
        // The popup may need a turn of the event loop before it is visible, so the test waits for
        // it instead of checking at once.
        QVERIFY(QTest::qWaitFor([&] { return page().mnuService->isVisible(); }));
        saveShot(page().mnuService->grab().toImage(), QStringLiteral("service-menu.png"));
        page().mnuService->hide();
        QStringList items;
        // A separator has an empty text and so appears in the list as "", which lets the
        // comparison below see where the group starts and ends.
        for (QAction* a : page().mnuService->actions()) items << a->text();
        // Right after printing, a group between separators.
        const qsizetype print = items.indexOf(QStringLiteral("Печать теста..."));
        // indexOf() gives -1 when the item is missing; mid() would then start at 0 and compare the
        // wrong entries.
        QVERIFY(print > 0);
        QCOMPARE(
            items.mid(print + 1, 7),
            (QStringList{"", "Экспорт в Moodle XML...", "Экспорт в GIFT...", "Экспорт в Aiken...",
                         "Импорт вопросов...", "Импорт из документа...", ""}));
    }

    // One row for each format. "item" is the action's name, which page().action() turns into the
    // action, so the same body serves the three commands. GIFT and Aiken share the suffix txt and
    // differ in caption and filter.
    void exportListsErrorsThenWrites_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<ExchangeFormat>("format");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("moodle") << "mnuExportMoodle" << ExchangeFormat::Moodle
                                << "Экспорт в Moodle XML"
                                << "Файлы Moodle XML (*.xml)"
                                << "xml";
        QTest::newRow("gift") << "mnuExportGift" << ExchangeFormat::Gift << "Экспорт в GIFT"
                              << "Файлы GIFT (*.txt)"
                              << "txt";
        QTest::newRow("aiken") << "mnuExportAiken" << ExchangeFormat::Aiken << "Экспорт в Aiken"
                               << "Файлы Aiken (*.txt)"
                               << "txt";
    }
    void exportListsErrorsThenWrites() {
        QFETCH(QString, item);
        QFETCH(ExchangeFormat, format);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        preloadTwo();
        SeenReport errors, report;
        // The command shows three dialogs in this order: the list of errors, the save dialog, the
        // final report. The answers are queued in the same order.
        expectReport(&errors);
        const QString target = answerDir() + QStringLiteral("физика.") + suffix;
        m_fx->modal.chooseFile(target);
        expectReport(&report);
        m_fx->chooseServiceItem(page().action(item));

        saveShot(errors.shot, QStringLiteral("export-errors.png"));
        QCOMPARE(errors.caption, caption);
        QVERIFY(errors.asks);
        QCOMPARE(errors.acceptText, QStringLiteral("Выгрузить остальные"));
        QCOMPARE(errors.text,
                 QStringLiteral("Проверка нашла ошибки. Эти вопросы не будут выгружены:\n"
                                "  Вопрос 2: не отмечен правильный ответ"));
        // value(0) gives a default request when no dialog was opened, so the comparisons fail
        // cleanly instead of reading past the end of the list.
        const FileDialogRequest& request = m_fx->modal.fileRequests.value(0);
        QCOMPARE(request.kind, FileDialogKind::Save);
        // Compared as QDir, so a slash at the end of one path and not of the other makes no
        // difference.
        QCOMPARE(QDir(request.directory), QDir(answerDir()));
        // The name is proposed without its suffix, which the request carries apart in
        // defaultSuffix.
        QCOMPARE(request.fileName, QStringLiteral("Физика"));
        QCOMPARE(request.filters, QStringList{filter});
        QCOMPARE(request.defaultSuffix, suffix);

        QCOMPARE(report.caption, caption);
        QVERIFY(!report.asks);
        QVERIFY2(report.text.startsWith(QStringLiteral("Выгружено вопросов: 1.\nНе вошли:\n"
                                                       "  Вопрос 2: не отмечен правильный ответ")),
                 qPrintable(report.text));
        // What was written reads back as the first question; the test is not changed by it.
        const std::optional<QList<ReadQuestion>> back =
            ReadExchangeBytes(fileBytes(target), format, nullptr);
        // These checks come before first(): a file that could not be read gives no value, and an
        // empty list has no first element. A failed check leaves the test at once.
        QVERIFY(back);
        QCOMPARE(back->size(), 1);
        // Answers are counted from 0, so value(1) is the second one, "Ответ 2" of question "1",
        // the one marked right by preloadTwo().
        QCOMPARE(back->first().answers.value(1), QStringLiteral("Ответ 2 к 1"));
        QCOMPARE(back->first().correct.value(1), true);
        QVERIFY(!doc().Modified);
        // Moodle files the questions under the title on screen.
        if (format == ExchangeFormat::Moodle)
            QVERIFY(fileBytes(target).contains("<![CDATA[$course$/top/Физика]]>"));
    }

    // Cancel in the list of errors ends the command before the save dialog: no file is asked for,
    // none appears in the Answer folder, and the editor's state is unchanged.
    void exportStopsWhenTheTeacherSaysSo() {
        preloadTwo();
        const QString before = page().describeState();
        SeenReport errors;
        expectReport(&errors, false);
        m_fx->chooseServiceItem(page().mnuExportGift);
        QVERIFY(errors.asks);
        QVERIFY(m_fx->modal.fileRequests.isEmpty());
        QCOMPARE(QDir(answerDir()).entryList(QDir::Files), QStringList());
        QCOMPARE(page().describeState(), before);
    }

    // GIFT and Aiken are *.txt and the name proposed is the title, so the export's file is the
    // plain test's own: a file that reads as a test is replaced only on Yes (default No).
    void exportOverATest_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("question");  // empty: none asked
        QTest::addColumn<MessageAnswer>("answer");
        // The smallest plain test: a header of five numbers, then one record of seven lines, which
        // are the question, five answers with * before the right one, and an empty line where a
        // picture's name would stand.
        const QByteArray test("1 2 3 4 5\r\nQ\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n\r\n");
        QTest::newRow("gift over a test, No")
            << "mnuExportGift"
            << "Физика.txt" << test << "Файл Физика.txt содержит тест!\r\nЗаменить его файлом GIFT?"
            << MessageAnswer::No;
        QTest::newRow("aiken over a test, Yes")
            << "mnuExportAiken"
            << "Физика.txt" << test
            << "Файл Физика.txt содержит тест!\r\nЗаменить его файлом Aiken?" << MessageAnswer::Yes;
        // No question is expected here, so the answer in this row is not used; it merely fills the
        // column.
        QTest::newRow("gift over a file that is no test")
            << "mnuExportGift"
            << "Физика.txt" << QByteArray("старое\r\n") << QString() << MessageAnswer::Yes;
    }
    void exportOverATest() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QByteArray, existing);
        QFETCH(QString, question);
        QFETCH(MessageAnswer, answer);
        // The one question has a right answer, so no list of errors comes before the save dialog,
        // and none is queued.
        m_fx->preload({makeQuestion("1", 1)});
        page().Label6->setText(QStringLiteral("Физика"));
        const QString target = answerDir() + name;
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
        // Closed before the command runs, so that the bytes are on disk and not in the file's
        // buffer when the program looks at them.
        file.close();
        m_fx->modal.chooseFile(target);
        if (!question.isEmpty()) m_fx->modal.answerMessage(answer);
        // The file is replaced when nothing was asked or when the answer was Yes. In the first row
        // a question is asked and answered No, so this is false and no report is queued.
        const bool replaced = question.isEmpty() || answer == MessageAnswer::Yes;
        SeenReport report;
        if (replaced) expectReport(&report);
        m_fx->chooseServiceItem(page().action(item));
        QCOMPARE(m_fx->modal.messages.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            const MessageRequest& asked = m_fx->modal.messages.constFirst();
            QCOMPARE(asked.kind, MessageKind::Confirm);
            QCOMPARE(asked.caption, QStringLiteral("Confirm"));
            QCOMPARE(asked.text, question);
            QVERIFY(!asked.yesIsDefault);
        }
        // Covers both outcomes in one line: after No the bytes must be equal to the old ones, and
        // after a replacement they must differ.
        QCOMPARE(fileBytes(target) == existing, !replaced);
        if (replaced) QVERIFY(report.text.startsWith(QStringLiteral("Выгружено вопросов: 1.")));
    }

    // The three answers to the question about unsaved typing: Yes stores the question and exports
    // it, No exports the version stored earlier, Cancel stops before any file is written.
    void questionChangedOnScreenIsAskedAbout_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("exported");
        QTest::addColumn<bool>("stored");
        QTest::newRow("yes") << MessageAnswer::Yes << true << true;
        QTest::newRow("no") << MessageAnswer::No << true << false;
        QTest::newRow("cancel") << MessageAnswer::Cancel << false << false;
    }
    void questionChangedOnScreenIsAskedAbout() {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, exported);
        QFETCH(bool, stored);
        m_fx->preload({makeQuestion("1", 1), makeQuestion("2", 2)});
        // One typed character makes the question on screen differ from the one in the table, which
        // is what brings up the message.
        m_fx->typeInto(page().StText5, QStringLiteral("!"));
        m_fx->modal.answerMessage(answer);
        const QString target = answerDir() + QStringLiteral("t.txt");
        SeenReport report;
        // After Cancel neither the save dialog nor the report is expected, so nothing is queued
        // for them.
        if (exported) {
            m_fx->modal.chooseFile(target);
            expectReport(&report);
        }
        m_fx->chooseServiceItem(page().mnuExportGift);
        QVERIFY(m_fx->modal.messages.value(0).text.startsWith(
            QStringLiteral("Вопрос 1 изменён на экране, но не запомнен.")));
        QCOMPARE(QFile::exists(target), exported);
        // Slots are counted from 1 and answers from 0, so this is the fifth answer of question 1,
        // the field typed into.
        QCOMPARE(doc().table.slot(1).answers[4].endsWith("!"), stored);
        // The exported text comes from the table and not from the screen: the "!" is in the file
        // just when the answer was Yes.
        if (exported) QCOMPARE(fileBytes(target).contains("к 1!"), stored);
    }

    void importAddsAfterTheLastQuestion() {
        // Question 2 is on screen at the start: the "!" typed next is found in slot 2 at the end
        // of the test. The import has to leave that question for the first one added.
        m_fx->preload({makeQuestion("1", 1), makeQuestion("2", 2)}, 2);
        m_fx->typeInto(page().StText5, QStringLiteral("!"));  // not yet stored
        SeenReport report;
        m_fx->modal.answerMessage(MessageAnswer::Yes);  // "Запомнить его?"
        m_fx->modal.chooseFile(exchangeFixture("moodle_export.xml"));
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);

        const FileDialogRequest& request = m_fx->modal.fileRequests.value(0);
        QCOMPARE(request.kind, FileDialogKind::Open);
        QCOMPARE(QDir(request.directory), QDir(answerDir()));
        QCOMPARE(request.filters,
                 (QStringList{"Файлы систем обучения и тесты (*.xml *.txt *.gift *.dat)",
                              "Файлы Moodle XML (*.xml)", "Файлы GIFT и Aiken (*.txt)",
                              "Файлы GIFT (*.gift)", "Тесты (*.txt *.dat)", "Все файлы (*)"}));
        saveShot(report.shot, QStringLiteral("import-report.png"));
        QCOMPARE(report.caption, QStringLiteral("Импорт вопросов"));
        // Those taken by their number in the test, those left out by their place in the file.
        QVERIFY2(report.text.startsWith(
                     QStringLiteral("Загружено вопросов: 2.\nНе вошли:\n"
                                    "  Вопрос 3 из файла: вопрос типа «верно/неверно»")),
                 qPrintable(report.text));
        // The two questions that were there plus the two taken from the file. The first added one,
        // number 3, becomes the current question.
        QCOMPARE(doc().QuestionCount, 4);
        QCOMPARE(doc().CurrentQuestion, 3);
        QVERIFY(doc().Modified);
        QVERIFY(doc().table.slot(2).answers[4].endsWith("!"));  // stored before moving on
        QCOMPARE(FromAnsi(doc().table.slot(3).question),
                 QStringLiteral("Какой город — столица России?"));
        // The slot keeps the picture's bare name, so the picture itself must also have arrived in
        // the program's picture folder, which the next line checks.
        QCOMPARE(doc().table.slot(4).picture, QByteArray("picture.bmp"));
        QVERIFY(QFile::exists(m_fx->picturePath("picture.bmp")));
        QCOMPARE(FromAnsi(page().StText->ansiText()),
                 QStringLiteral("Какой город — столица России?"));
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 4"));
        QCOMPARE(page().Label2->text(), QStringLiteral("Вопрос: 3"));
    }

    // Two colleagues' tests, a plain and a coded one named .txt, appended one after the other;
    // their pictures of our pictures' names come in under new names.
    void importMergesTests() {
        m_fx->preload({makeQuestion("1", 1)});
        // The folder and the tests in it are deleted when this function ends, so both imports have
        // to be finished within it.
        QTemporaryDir theirs;
        const QStringList tests = MakeTestsToMerge(theirs.path(), m_fx->exeDir() + "Picture");
        // Checked before tests[0] and tests[1] are used.
        QCOMPARE(tests.size(), 2);
        SeenReport plain, coded;
        m_fx->modal.chooseFile(tests[0]);
        expectReport(&plain);
        m_fx->chooseServiceItem(page().mnuImport);
        // Queued after the first import is over, so the second one meets the questions and
        // pictures that the first has brought in.
        m_fx->modal.chooseFile(tests[1]);
        expectReport(&coded);
        m_fx->chooseServiceItem(page().mnuImport);

        QVERIFY2(plain.text.startsWith(QStringLiteral("Загружено вопросов: 5.\nЗамечания:\n"
                                                      "  Вопрос 2 (в файле — 1): рисунок «map.bmp» "
                                                      "скопирован как «map_2.bmp»")),
                 qPrintable(plain.text));
        QVERIFY2(plain.text.endsWith(QStringLiteral(
                     "Формат файла определён по содержимому: тест (открытый файл).")),
                 qPrintable(plain.text));
        QVERIFY2(coded.text.endsWith(QStringLiteral(
                     "Формат файла определён по содержимому: тест (закодированный файл).")),
                 qPrintable(coded.text));
        // One question of our own and five from the first file make six, so the second file adds
        // one, number 7. That is also why question 7 is the current one at the end.
        QCOMPARE(doc().QuestionCount, 7);
        QStringList merged;
        // Starts at 2 to pass over our own question. Question and picture name are joined with a
        // space, so a picture renamed in the folder but not in its question would show up as a
        // difference.
        for (int n = 2; n <= doc().QuestionCount; ++n)
            merged << QString::fromLatin1(doc().table.slot(n).question + ' ' +
                                          doc().table.slot(n).picture);
        QCOMPARE(merged, MergedQuestions());
        // Our own map.bmp must still be red: the pictures that came with the same name were put
        // beside it and did not overwrite it.
        QCOMPARE(PixelOf(m_fx->picturePath("map.bmp")), QColor(Qt::red));
        QCOMPARE(PixelOf(m_fx->picturePath("map_2.bmp")), QColor(Qt::green));
        QCOMPARE(PixelOf(m_fx->picturePath("map_3.bmp")), QColor(Qt::yellow));
        QCOMPARE(doc().CurrentQuestion, 7);
        QCOMPARE(page().Label1->text(), QStringLiteral("Всего вопросов: 7"));
    }

    // "Природоведение.txt", a text of no format, is refused with the reason.
    void fileOfNoFormatIsRefused() {
        m_fx->preload({makeQuestion("1", 1)});
        // Taken before the command, so that the refusal can be shown to leave the editor's state
        // as it was.
        const QString before = page().describeState();
        const QString path = answerDir() + QStringLiteral("Природоведение.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*ToAnsi(QStringLiteral("Что такое лес?\r\nЭто много деревьев.\r\n")));
        file.close();
        m_fx->modal.chooseFile(path);
        m_fx->modal.answerMessage();
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(m_fx->modal.messages.value(0).text,
                 QStringLiteral("Не удалось загрузить вопросы из файла «%1»: формат файла не "
                                "распознан: это не Moodle XML, не GIFT, не Aiken и не файл теста")
                     .arg(path));
        QCOMPARE(page().describeState(), before);
    }

    // Notepad's "Unicode": a Moodle XML file in UTF-16 is taken for Moodle XML.
    void utf16MoodleIsImported() {
        m_fx->preload({makeQuestion("1", 1)});
        const QString path = answerDir() + QStringLiteral("unicode.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes the byte order mark in front of the text, as Notepad does for this encoding.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        // The encoding named in the XML declaration is changed together with the bytes; otherwise
        // the file would call itself UTF-8 while holding UTF-16.
        file.write(utf16.encode(QString::fromUtf8(fileBytes(exchangeFixture("moodle_export.xml")))
                                    .replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"")));
        file.close();
        SeenReport report;
        m_fx->modal.chooseFile(path);
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);
        QVERIFY2(report.text.startsWith(QStringLiteral("Загружено вопросов: 2.")),
                 qPrintable(report.text));
        QVERIFY(report.text.endsWith(
            QStringLiteral("Формат файла определён по содержимому: Moodle XML.")));
        // One question of our own plus two from the file, the same two that the UTF-8 copy of this
        // file gives.
        QCOMPARE(doc().QuestionCount, 3);
    }

    void importStopsAtTheHundred() {
        QList<Question> questions;
        // Fills the test up to one free place: with a limit of 100 that is 99 questions. The first
        // question of the file takes place 100 and the second is reported as having no room.
        for (int i = 1; i <= MaxQuestions - 1; ++i)
            questions << makeQuestion(QString::number(i), 1);
        m_fx->preload(questions);
        SeenReport report;
        m_fx->modal.chooseFile(exchangeFixture("aiken_moodle.txt"));
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(doc().QuestionCount, MaxQuestions);
        QVERIFY2(report.text.contains(
                     QStringLiteral("Вопрос 2 из файла: в тесте нет места: в нём не больше 100 "
                                    "вопросов")),
                 qPrintable(report.text));
    }

    // With no place left the command stops at a message before it offers a file dialog, so no file
    // choice is queued and none may be recorded.
    void fullTestRefusesTheImport() {
        QList<Question> questions;
        for (int i = 1; i <= MaxQuestions; ++i) questions << makeQuestion(QString::number(i), 1);
        m_fx->preload(questions);
        const QString before = page().describeState();
        m_fx->modal.answerMessage();
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(m_fx->modal.messages.value(0).text,
                 QStringLiteral("В тесте уже 100 вопросов, больше добавить нельзя."));
        QVERIFY(m_fx->modal.fileRequests.isEmpty());
        QCOMPARE(page().describeState(), before);
    }

    void unholdableTextAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("cancel") << false;
        QTest::newRow("replace") << true;
    }
    void unholdableTextAsksBeforeReplacing() {
        QFETCH(bool, replace);
        m_fx->preload({makeQuestion("1", 1)});
        const QString before = page().describeState();
        SeenReport question, report;
        m_fx->modal.chooseFile(exchangeFixture("aiken_symbols.txt"));
        // The column doubles as the accept flag: true presses "Заменить и загрузить", false
        // presses Cancel.
        expectReport(&question, replace);
        // The final report appears only after the replacement is accepted; after Cancel there is
        // no second window to answer.
        if (replace) expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);
        QVERIFY(question.asks);
        QCOMPARE(question.acceptText, QStringLiteral("Заменить и загрузить"));
        QCOMPARE(question.alternativeText,
                 QStringLiteral("Загрузить, пропустив вопросы с такими знаками"));
        // Numbered as the test will number it; no count of what is not loaded yet.
        QVERIFY2(question.text.startsWith(
                     QStringLiteral("Символы, которых нет в кодировке Windows-1251:\n"
                                    "  Вопрос 2 (в файле — 1): «π» (U+03C0) в тексте вопроса")),
                 qPrintable(question.text));
        // Cancel must leave the editor as it was, and as no report was shown there is nothing more
        // to compare.
        if (!replace) {
            QCOMPARE(page().describeState(), before);
            return;
        }
        QCOMPARE(doc().QuestionCount, 2);
        // The «π» before "r", named in the question window, is stored as «?», and the letters
        // around it are kept.
        QCOMPARE(FromAnsi(doc().table.slot(2).question),
                 QStringLiteral("Площадь круга равна ?r??"));
        QVERIFY(report.text.contains(QStringLiteral("заменён на «?»")));
    }

    void questionsWithUnholdableTextCanBeSkipped() {
        m_fx->preload({makeQuestion("1", 1)});
        SeenReport question, report;
        m_fx->modal.chooseFile(exchangeFixture("aiken_symbols.txt"));
        // The third button loads the file without the questions that have such characters. It does
        // not end the command, so a report still follows.
        expectReportClick(&question, Click::Alternative);
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);
        // Accepting the replacement adds one question from this same file; skipping adds none, and
        // the count stays at 1.
        QCOMPARE(doc().QuestionCount, 1);
        QVERIFY2(report.text.startsWith(
                     QStringLiteral("Загружено вопросов: 0.\nНе вошли:\n  Вопрос 1 из файла: "
                                    "символы, которых нет в кодировке Windows-1251: «π» (U+03C0) "
                                    "в тексте вопроса")),
                 qPrintable(report.text));
    }

    void pathThroughAFileIsReportedInRussian() {
        m_fx->preload({makeQuestion("1", 1)});
        // square.png is a file and not a folder, so a path that goes on through it cannot be
        // opened. The system's reason must appear in the message in Russian.
        const QString path = exchangeFixture("square.png") + QStringLiteral("/quiz.xml");
        m_fx->modal.chooseFile(path);
        m_fx->modal.answerMessage();
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(m_fx->modal.messages.value(0).text,
                 QStringLiteral("Не удалось загрузить вопросы из файла «%1»: Это не каталог")
                     .arg(QDir::toNativeSeparators(path)));
    }

    void unreadableFileIsReported() {
        m_fx->preload({makeQuestion("1", 1)});
        const QString before = page().describeState();
        // The sample's name with another suffix, chosen as a file that cannot be read. One error
        // message is expected and no report.
        m_fx->modal.chooseFile(exchangeFixture("square.png").replace(".png", ".xml"));
        m_fx->modal.answerMessage();
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages[0].kind, MessageKind::Error);
        // Only the beginning is compared, so the reason that follows it is left open.
        QVERIFY2(m_fx->modal.messages[0].text.startsWith(
                     QStringLiteral("Не удалось загрузить вопросы из файла")),
                 qPrintable(m_fx->modal.messages[0].text));
        QCOMPARE(page().describeState(), before);
    }
};

// Makes the main() that runs the slots above. The class is declared in a .cpp file, so the moc
// output has to be included after it.
QTEST_MAIN(TestExchangeMenu)
#include "test_exchange_menu.moc"
