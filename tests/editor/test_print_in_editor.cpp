// "Печать теста..." in the menu "Сервис" through the real window: the menu item clicked, the
// preview with its options, the PDF saved and the printer dialog, all scripted.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "editor_fixture.h"
#include "platform/widgets/plain_text_box.h"
#include "print/pdf_output.h"
#include "print_dialog/print_test_dialog.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestPrintInEditor : public EditorTestCase {
    Q_OBJECT

    QList<Question> threeQuestions() {
        return {makeQuestion(QStringLiteral("первый"), 2),
                makeQuestion(QStringLiteral("второй"), 5),
                makeQuestion(QStringLiteral("третий"), 1)};
    }

    // Opens "Сервис" on the menu bar and clicks "Печать теста...", as a user does.
    void clickPrintItem() {
        QMenuBar* bar = form().menuBar();
        QAction* service = page().mnuService->menuAction();
        QVERIFY(service->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(service).center());
        QMenu* menu = page().mnuService;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(page().mnuPrintTest->text(), QStringLiteral("Печать теста..."));
        // The exchange's group, between separators, stands among these after printing.
        QList<QAction*> items = menu->actions();
        items.removeIf([this](QAction* a) {
            return a->isSeparator() || a == page().mnuExportMoodle || a == page().mnuExportGift ||
                   a == page().mnuExportAiken || a == page().mnuImport;
        });
        QCOMPARE(items, (QList<QAction*>{page().mnuUndo, page().mnuRedo, page().mnuCheck,
                                         page().mnuPrintTest, page().mnuRestore,
                                         page().mnuStoreQuestion, page().mnuSpelling}));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(page().mnuPrintTest).center());
    }

    void setTitleAndSettings() {
        page().Label6->setText(QStringLiteral("Контрольная"));
        const QList<QLineEdit*> fields = {page().EdNumAns, page().EdTime, page().EdBall4,
                                          page().EdBall3, page().EdBall2};
        const QStringList values = {QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("90"),
                                    QStringLiteral("70"), QStringLiteral("50")};
        for (int i = 0; i < 5; ++i) fields[i]->setText(values[i]);
    }

    // Key and two variants of seed 7, looked at in the preview, then "Сохранить в PDF...".
    void chooseOptionsAndSave(PrintTestDialog& dialog, int* pages) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Печать теста"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(dialog.previewPageCount(), 1);
        auto* seed = dialog.findChild<QSpinBox*>(QStringLiteral("seed"));
        QVERIFY(!seed->isEnabled());
        auto* withKey = dialog.findChild<QCheckBox*>(QStringLiteral("withKey"));
        withKey->setFocus();
        QTest::keyClick(withKey, Qt::Key_Space);
        QVERIFY(withKey->isChecked());
        dialog.findChild<QSpinBox*>(QStringLiteral("variants"))->setValue(2);
        QVERIFY(seed->isEnabled());
        seed->setValue(7);
        QTRY_COMPARE(dialog.previewPageCount(), 3);  // two sheets, one key for both
        *pages = dialog.previewPageCount();
        const QString shots =
            QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        dialog.grab().save(shots + QStringLiteral("/print-dialog.png"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("savePdf")),
                          Qt::LeftButton);
    }

private slots:
    // The whole dialog and its buttons lie within the work area, also on an 800 x 600 screen
    // (the program test_print_in_editor_800x600 runs this on one).
    void dialogFitsTheScreen() {
        m_fx->preload(threeQuestions());
        QRect frame, available;
        QList<QRect> buttons;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            dialog.show();
            if (QTest::qWaitForWindowExposed(&dialog)) {
                frame = dialog.frameGeometry();
                available = dialog.screen()->availableGeometry();
                for (const char* name : {"print", "savePdf", "close"}) {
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
        QCOMPARE(buttons.size(), 3);
        for (const QRect& button : buttons) QVERIFY(available.contains(button));
    }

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
            chooseOptionsAndSave(dynamic_cast<PrintTestDialog&>(dialog), &pages);
            return int(QDialog::Rejected);
        });
        m_fx->modal.chooseFile(pdfPath);
        clickPrintItem();
        QTRY_VERIFY(m_fx->modal.allAnswersUsed());
        QCOMPARE(pages, 3);
        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        QCOMPARE(m_fx->modal.fileRequests[0].fileName, QStringLiteral("Контрольная"));
        QCOMPARE(m_fx->modal.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));

        // The same bytes as the print library makes of the stored test and the typed settings.
        TestSettings settings;
        settings.AskCount = 3;
        settings.TestTime = 20;
        settings.Grade5Percent = 90;
        settings.Grade4Percent = 70;
        settings.Grade3Percent = 50;
        const PrintSource source{QStringLiteral("Контрольная"), settings, threeQuestions(),
                                 m_fx->exeDir() + QStringLiteral("Picture")};
        QString error;
        QCOMPARE(readAll(pdfPath),
                 TestPdf(source, PrintOptions{true, 2, 7}, nullptr, &error).value());
        const QString text = pdfText(pdfPath);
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
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("print")),
                              Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        // The printer dialog: the user chooses to print into a file.
        m_fx->modal.handleDialog([&](QDialog& dialog) {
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

    void aSettingThatIsNotANumberStopsThePrint() {
        m_fx->preload(threeQuestions());
        setTitleAndSettings();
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

QTEST_MAIN(TestPrintInEditor)
#include "test_print_in_editor.moc"
