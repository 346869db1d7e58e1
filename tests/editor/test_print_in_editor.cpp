// "Печать теста..." in the menu "Сервис" through the real window: the menu item clicked, the
// preview with its options, the PDF saved and the printer dialog, all scripted.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "editor/exchange_report_window.h"
#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "print/pdf_output.h"
#include "print_dialog/print_test_dialog.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Runs the external program pdftotext, with "-" sending the text to its standard output. If the
// program cannot be run the result is an empty string, so a check that a word is absent needs one
// beside it that another word is present.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Blocks until the program ends, for at most 60 seconds; the output read after it is complete
    // only once the program has finished.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened gives an empty array, the same as an empty file; the callers
// compare with content that is not empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test sets up its answers and dialog handlers first, then clicks the menu item and waits
// until all of them are used. The handlers run while their dialog is open, so they copy what they
// see into local variables, which the test checks afterwards.
class TestPrintInEditor : public EditorTestCase {
    Q_OBJECT

    QList<Question> threeQuestions() {
        // The three words end up in the printed text, so a search for one in a PDF's text tells
        // whether its question was printed.
        return {makeQuestion(QStringLiteral("первый"), 2),
                makeQuestion(QStringLiteral("второй"), 5),
                makeQuestion(QStringLiteral("третий"), 1)};
    }

    // Opens "Сервис" on the menu bar and clicks "Печать теста...", as a user does.
    void clickPrintItem() {
        // Works by real clicks at the items' places, so a hidden menu or item makes the test fail.
        // A failed check returns from this helper only; the test goes on to its own wait for the
        // answers.
        QMenuBar* bar = form().menuBar();
        QAction* service = page().mnuService->menuAction();
        QVERIFY(service->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(service).center());
        QMenu* menu = page().mnuService;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(page().mnuPrintTest->text(), QStringLiteral("Печать теста..."));
        // The exchange's group, between separators, stands among these after printing.
        QList<QAction*> items = menu->actions();
        // Only the five exchange items and the separators are taken out. The rest is compared as
        // an exact list below, so a new item in this menu has to be added either here or there.
        items.removeIf([this](QAction* a) {
            return a->isSeparator() || a == page().mnuExportMoodle || a == page().mnuExportGift ||
                   a == page().mnuExportAiken || a == page().mnuImport ||
                   a == page().mnuImportDocument;
        });
        QCOMPARE(items,
                 (QList<QAction*>{page().mnuUndo, page().mnuRedo, page().mnuCheck,
                                  page().mnuPrintTest, page().mnuRestore, page().mnuStoreQuestion,
                                  page().mnuSpelling, page().action("mnuOverview"),
                                  page().action("mnuMoveUp"), page().action("mnuMoveDown"),
                                  page().action("mnuCopyQuestion"), page().action("mnuFind"),
                                  page().action("mnuReplace"), page().mnuResults}));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(page().mnuPrintTest).center());
    }

    // Fills the window's fields without storing anything in a question. The numbers are all
    // different, so two settings swapped on their way to the print would show in the saved PDF.
    void setTitleAndSettings() {
        page().Label6->setText(QStringLiteral("Контрольная"));
        const QList<QLineEdit*> fields = {page().EdNumAns, page().EdTime, page().EdBall4,
                                          page().EdBall3, page().EdBall2};
        const QStringList values = {QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("90"),
                                    QStringLiteral("70"), QStringLiteral("50")};
        // Fields and values are paired by position: EdNumAns gets 3, EdTime 20, and EdBall4,
        // EdBall3 and EdBall2 get 90, 70 and 50.
        for (int i = 0; i < 5; ++i) fields[i]->setText(values[i]);
    }

    // Key and two variants of seed 7, looked at in the preview, then "Сохранить в PDF...".
    void chooseOptionsAndSave(PrintTestDialog& dialog, int* pages) {
        // Called from a dialog handler. A check that fails here leaves this helper only, and pages
        // then keeps the caller's 0, which the caller's comparison with 3 catches.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Печать теста"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // One variant without a key makes one page. The preview is built after the dialog is
        // shown, so the count is waited for.
        QTRY_COMPARE(dialog.previewPageCount(), 1);
        auto* seed = dialog.findChild<QSpinBox*>(QStringLiteral("seed"));
        // The seed can be set only once there is more than one variant: it is disabled at one and
        // enabled after the 2 below.
        QVERIFY(!seed->isEnabled());
        auto* withKey = dialog.findChild<QCheckBox*>(QStringLiteral("withKey"));
        withKey->setFocus();
        // The key press goes through the check box's own handling, as a user's would, so whatever
        // hangs on its change runs too.
        QTest::keyClick(withKey, Qt::Key_Space);
        QVERIFY(withKey->isChecked());
        dialog.findChild<QSpinBox*>(QStringLiteral("variants"))->setValue(2);
        QVERIFY(seed->isEnabled());
        // The key, two variants and this 7 must stay the same as the PrintOptions in
        // theSavedPdfIsTheTestAsStored, which compares the file byte for byte.
        seed->setValue(7);
        QTRY_COMPARE(dialog.previewPageCount(), 3);  // two sheets, one key for both
        *pages = dialog.previewPageCount();
        const QString shots =
            QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        dialog.grab().save(shots + QStringLiteral("/print-dialog.png"));
        // The click opens the file dialog, whose answer the caller has set up; the file is written
        // before this helper returns.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("savePdf")),
                          Qt::LeftButton);
    }

private slots:
    // The whole dialog and its buttons lie within the work area, on every screen of the layout
    // table (the programs test_print_in_editor_<size> run this on each).
    void dialogFitsTheScreen() {
        m_fx->preload(threeQuestions());
        QRect frame, available;
        QList<QRect> buttons;
        // The handler only collects the rectangles. QVERIFY leaves by a plain return, which a
        // lambda returning int cannot contain, so the checks stand after the wait.
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            dialog.show();
            if (QTest::qWaitForWindowExposed(&dialog)) {
                // The frame's geometry includes the title bar and borders, so these must lie
                // within the work area too.
                frame = dialog.frameGeometry();
                available = dialog.screen()->availableGeometry();
                for (const char* name : {"print", "savePdf", "saveKeyPdf", "close"}) {
                    // Buttons are placed in global coordinates, the same as those of the work area
                    // they are compared with.
                    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
                    buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                }
            }
            return int(QDialog::Rejected);
        });
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(available.width())
                                                           .arg(available.height())));
        // If the dialog was never exposed the list is empty, and this count fails instead of the
        // loop below passing over nothing.
        QCOMPARE(buttons.size(), 4);
        for (const QRect& button : buttons) QVERIFY(available.contains(button));
        // It takes most of the screen, so that a page can be read at 1920 x 1080 too.
        QVERIFY(frame.width() >= std::min(900, available.width() - 40) * 0.95);
        // Which width rule decides depends on the screen. For a work area 1920 wide the one above
        // asks for 900 * 0.95 = 855 and this one for 1920 * 0.8 - 40 = 1496; at 800 wide they ask
        // for 722 and 600.
        QVERIFY(frame.width() >= available.width() * 0.8 - 40);
        QVERIFY(frame.height() >= available.height() * 0.8 - 60);
    }

    // The preview's zoom and page counter, the seed's label and hint, and buttons that stay
    // where they are when a picture is reported.
    void theDialogsControls() {
        QList<Question> questions = threeQuestions();
        // No such file is written, so the report of problems comes up before the print dialog.
        // That is why two handlers follow, the first accepting the report.
        questions[0].picture = "nothere.bmp";
        m_fx->preload(questions);
        m_fx->modal.handleDialog([](QDialog&) { return int(QDialog::Accepted); });  // "Печатать"
        QString counter, seedLabel, seedHint;
        double before = 0, zoomedIn = 0, zoomedOut = 0;
        QPoint buttonBefore, buttonAfter;
        QString problems;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
            auto* preview = dialog.findChild<QPrintPreviewWidget*>(QStringLiteral("preview"));
            auto* close = dialog.findChild<QPushButton*>(QStringLiteral("close"));
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("problems"));
            // Gives the dialog time to handle its events before the label is read.
            QTest::qWait(50);
            problems = label->text();
            buttonBefore = close->mapTo(&dialog, QPoint(0, 0));
            // The text of the problems changes with the options; the buttons do not move.
            label->setText(QString());
            // A layout moves its widgets when events are handled. Without this the button's place
            // would be read too early and the comparison would prove nothing.
            QCoreApplication::processEvents();
            buttonAfter = close->mapTo(&dialog, QPoint(0, 0));
            // The answer sheet adds a second page, which the page counter must then show.
            dialog.findChild<QCheckBox*>(QStringLiteral("answerSheet"))->setChecked(true);
            QTest::qWait(50);
            counter = dialog.findChild<QLabel*>(QStringLiteral("pageNumber"))->text();
            before = preview->zoomFactor();
            QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("zoomIn")),
                              Qt::LeftButton);
            zoomedIn = preview->zoomFactor();
            QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("zoomOut")),
                              Qt::LeftButton);
            // Two steps out after one step in, so the last zoom must lie below the zoomed-in one.
            QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("zoomOut")),
                              Qt::LeftButton);
            zoomedOut = preview->zoomFactor();
            auto* seed = dialog.findChild<QSpinBox*>(QStringLiteral("seed"));
            // Relies on the form being the first item in the layout around the seed box. If the
            // first item is of another kind the cast gives null, the label stays empty and the
            // comparison below fails without a crash.
            auto* form =
                qobject_cast<QFormLayout*>(seed->parentWidget()->layout()->itemAt(0)->layout());
            if (form)
                if (auto* l = qobject_cast<QLabel*>(form->labelForField(seed)))
                    seedLabel = l->text();
            seedHint = dialog.findChild<QLabel*>(QStringLiteral("seedHint"))->text();
            return int(QDialog::Rejected);
        });
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QVERIFY2(problems.contains(QStringLiteral("nothere.bmp")), qPrintable(problems));
        // The close button's place with the problems listed and with the label emptied must be the
        // same.
        QCOMPARE(buttonAfter, buttonBefore);
        QCOMPARE(counter, QStringLiteral("Стр. 1 из 2"));  // the sheet and its answer sheet
        QVERIFY(zoomedIn > before);
        QVERIFY(zoomedOut < zoomedIn);
        QCOMPARE(seedLabel, QStringLiteral("Номер набора вариантов:"));
        QCOMPARE(seedHint, QStringLiteral("тот же номер даёт те же варианты"));
    }

    // Saves a PDF through the dialog, then builds one directly from the same questions, settings
    // and options and compares the two. The answers are set up in the order in which the windows
    // ask: the message about the changed question, the print dialog, then the file dialog opened
    // from it.
    void theSavedPdfIsTheTestAsStored() {
        m_fx->preload(threeQuestions());
        setTitleAndSettings();
        // Typed into the box but not stored yet: a print, like a save, prints the stored test.
        m_fx->typeInto(page().StText, QStringLiteral(" изменено"));
        const QString pdfPath = m_fx->exeDir() + QStringLiteral("Answer/Контрольная.pdf");
        int pages = 0;
        // Asked first, as a save asks: not stored.
        m_fx->modal.answerMessage(MessageAnswer::No);
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            // The cast to a reference throws if another kind of dialog comes up, so a wrong window
            // cannot pass unnoticed.
            chooseOptionsAndSave(dynamic_cast<PrintTestDialog&>(dialog), &pages);
            return int(QDialog::Rejected);
        });
        m_fx->modal.chooseFile(pdfPath);
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QCOMPARE(pages, 3);
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        // The suggested name is the test's title without an ending; the ending is passed apart as
        // the default suffix.
        QCOMPARE(m_fx->modal.fileRequests[0].fileName, QStringLiteral("Контрольная"));
        QCOMPARE(m_fx->modal.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));

        // The same bytes as the print library makes of the stored test and the typed settings.
        TestSettings settings;
        settings.AskCount = 3;
        settings.TestTime = 20;
        // The grades are shifted against the field names: EdBall4 is the limit for Grade5Percent,
        // EdBall3 for Grade4Percent and EdBall2 for Grade3Percent.
        settings.Grade5Percent = 90;
        settings.Grade4Percent = 70;
        settings.Grade3Percent = 50;
        // The questions are made anew, so they lack the typed text, as the stored ones do.
        const PrintSource source{QStringLiteral("Контрольная"), settings, threeQuestions(),
                                 m_fx->exeDir() + QStringLiteral("Picture")};
        QString error;
        // This holds only as long as the same source and options give the same bytes. Anything
        // that varies from run to run in the PDF, such as a time of creation or an unseeded
        // shuffle, would break it.
        QCOMPARE(readAll(pdfPath),
                 TestPdf(source, PrintOptions{true, 2, 7}, nullptr, &error).value());
        const QString text = pdfText(pdfPath);
        // Equal bytes would not show a mistake common to both PDFs, so the text is looked at as
        // well.
        QVERIFY(text.contains(QStringLiteral("Вариант 2")));
        QVERIFY(text.contains(QStringLiteral("Время: 20 мин")));
        QVERIFY(!text.contains(QStringLiteral("изменено")));
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QVERIFY(m_fx->modal.messages[0].text.startsWith(QStringLiteral("Вопрос 1 изменён")));
    }

    void printingGoesThroughThePrinterDialog() {
        m_fx->preload(threeQuestions());
        setTitleAndSettings();
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        // The printer dialog opens from inside this click, so the second handler runs while this
        // first one has not yet returned.
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("print")),
                              Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        // The printer dialog: the user chooses to print into a file.
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            // QPrinter writes a PDF when the file name ends in .pdf, so the text can be read back
            // and no paper printer is needed.
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(output);
            return int(QDialog::Accepted);
        });
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        const QString text = pdfText(output);
        for (const QString& tag :
             {QStringLiteral("первый"), QStringLiteral("второй"), QStringLiteral("третий")})
            QVERIFY2(text.contains(tag), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Контрольная")));
    }

    // As the export asks: the checker's errors and a picture that cannot be loaded are listed
    // first; "Печатать остальные" prints the rest, the picture's question without it and
    // without a note; "Отмена" prints nothing.
    void theCheckComesBeforePrinting_data() {
        QTest::addColumn<bool>("printTheRest");
        QTest::newRow("Печатать остальные") << true;
        QTest::newRow("Отмена") << false;
    }

    // Question 1 is good, question 2 has no answers and question 3 names a picture that does not
    // exist. The report lists the last two, but only question 2 is left out of the print, which
    // makes "Вопросов: 2".
    void theCheckComesBeforePrinting() {
        QFETCH(bool, printTheRest);
        QList<Question> questions = threeQuestions();
        for (QByteArray& answer : questions[1].answers) answer.clear();  // an error
        questions[2].picture = "nothere.bmp";
        m_fx->preload(questions);
        setTitleAndSettings();
        QString report;
        QStringList buttons;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            auto& window = dynamic_cast<ExchangeReportWindow&>(dialog);
            report = window.text();
            buttons << window.acceptButton()->text() << window.cancelButton()->text();
            return int(printTheRest ? QDialog::Accepted : QDialog::Rejected);
        });
        QTemporaryDir dir;
        const QString pdfPath = dir.filePath(QStringLiteral("rest.pdf"));
        // Set up only when the user goes on. After "Отмена" no print dialog opens, so these
        // answers would stay unused and the wait below would fail.
        if (printTheRest) {
            m_fx->modal.handleDialog([&](QDialog& dialog) {
                dialog.show();
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("savePdf")),
                                  Qt::LeftButton);
                return int(QDialog::Rejected);
            });
            m_fx->modal.chooseFile(pdfPath);
        }
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QCOMPARE(buttons,
                 (QStringList{QStringLiteral("Печатать остальные"), QStringLiteral("Отмена")}));
        QVERIFY2(report.contains(QStringLiteral("Эти вопросы не будут напечатаны")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Вопрос 2:")), qPrintable(report));
        QVERIFY2(report.contains(
                     QStringLiteral("Вопрос 3: рисунок «nothere.bmp»: нет в папке рисунков")),
                 qPrintable(report));
        // The report and the print dialog make 2, the report alone 1; the file dialog is counted
        // apart, in fileRequests.
        QCOMPARE(m_fx->modal.dialogsRun, printTheRest ? 2 : 1);
        // After a cancel there is no file to read.
        if (!printTheRest) return;
        const QString text = pdfText(pdfPath);
        QVERIFY(text.contains(QStringLiteral("первый")));
        QVERIFY(text.contains(QStringLiteral("третий")));
        QVERIFY(!text.contains(QStringLiteral("второй")));
        QVERIFY(!text.contains(QStringLiteral("nothere")));
        QVERIFY(text.contains(QStringLiteral("Вопросов: 2")));
    }

    // "Экспорт в документ..." writes the sheets with the dialog's options in the type chosen.
    void theSheetsAsADocument_data() {
        // The index picks the type in the file dialog and must follow the order of the filters
        // checked below: 0 for ODT, 1 for DOCX. The part is the name of an entry that the written
        // package must contain.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QByteArray>("part");
        QTest::newRow("odt") << QStringLiteral("sheet.odt") << 0 << QByteArray("content.xml");
        QTest::newRow("docx") << QStringLiteral("sheet.docx") << 1
                              << QByteArray("word/document.xml");
    }

    void theSheetsAsADocument() {
        QFETCH(QString, name);
        QFETCH(int, filterIndex);
        QFETCH(QByteArray, part);
        m_fx->preload(threeQuestions());
        setTitleAndSettings();
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("exportDocument")),
                              Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        m_fx->modal.chooseFile(path, filterIndex);
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        QCOMPARE(m_fx->modal.fileRequests[0].filters,
                 (QStringList{QStringLiteral("Документ OpenDocument (*.odt)"),
                              QStringLiteral("Документ Word (*.docx)")}));
        const QByteArray bytes = readAll(path);
        // Both types are ZIP packages, which begin with the letters PK.
        QVERIFY(bytes.startsWith("PK"));
        // ZIP keeps the names of its entries uncompressed, so they can be found in the raw bytes.
        // content.xml stands for ODT and word/document.xml for DOCX, which shows that the chosen
        // type was written.
        QVERIFY(bytes.contains(part));
    }

    // With the time field empty the print stops at a message asking to fill the fields in, before
    // the report or the print dialog is opened.
    void aSettingThatIsNotANumberStopsThePrint() {
        m_fx->preload(threeQuestions());
        setTitleAndSettings();
        // Cleared after the other fields were filled, so this one empty field is the only reason
        // to stop.
        page().EdTime->clear();
        m_fx->modal.answerMessage();
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QCOMPARE(m_fx->modal.dialogsRun, 0);
        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages[0].text,
                 QStringLiteral("Заполните поля норм времени и оценок!"));
    }
};

// Makes the main function with a QApplication, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestPrintInEditor)
#include "test_print_in_editor.moc"
