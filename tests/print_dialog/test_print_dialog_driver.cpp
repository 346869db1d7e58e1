// The print dialog's library, loaded as the editor loads it: it holds copies of the layers
// below, its own modal driver among them, yet every box it shows goes through the driver the
// program hands to its entry. A real box would be met by the watchdog instead.

#include <QDialog>
#include <QLibrary>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <new>
#include <stdexcept>

#include "modal_watchdog.h"
#include "platform/messages.h"
#include "print_dialog/print_dialog_entry.h"
#include "scripted_modal.h"
#include "tests/print/print_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

class TestPrintDialogDriver : public QObject {
    Q_OBJECT

    RunPrintDialog m_entry = nullptr;

private slots:
    // resolve loads the library and gives null if that fails or the symbol is absent. A failure
    // here makes Qt Test skip the other slots, so m_entry is not called while null.
    void initTestCase() {
        static QLibrary library(QStringLiteral(VOPRALIS_PRINT_DIALOG_LIBRARY));
        // The cast is unchecked: RunPrintDialog must match the signature of the function the
        // library exports.
        m_entry = reinterpret_cast<RunPrintDialog>(library.resolve(RunPrintDialogSymbol));
        QVERIFY2(m_entry, qPrintable(library.errorString()));
    }

    // Each row names the button to click, the failure that follows and the beginning of the
    // expected message.
    void errorsGoThroughTheGivenDriver_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("memory runs out at the printer dialog")
            << "print"
            << "bad_alloc" << OutOfMemoryMessage();
        QTest::newRow("the printer dialog fails")
            << "print"
            << "runtime_error" << QStringLiteral("принтер не отвечает");
        QTest::newRow("a PDF that cannot be written")
            << "savePdf"
            << "no folder" << QStringLiteral("Не удалось сохранить файл");
    }
    void errorsGoThroughTheGivenDriver() {
        QFETCH(QString, button);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QTemporaryDir dir;
        ScriptedModal modal;
        ModalWatchdog watchdog(2000);
        // Answers are queued in the order the boxes appear. The click runs inside this first
        // handler, so the printer dialog or file choice and then the message use up the later
        // answers before the print dialog is closed as rejected.
        modal.handleDialog([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        // The exceptions start in the test's own handler and have to be caught on the library's
        // side of the call. The PDF case needs none: its folder "missing" does not exist, so the
        // file cannot be created.
        if (failure == "bad_alloc")
            modal.handleDialog([](QDialog&) -> int { throw std::bad_alloc(); });
        else if (failure == "runtime_error")
            modal.handleDialog(
                [](QDialog&) -> int { throw std::runtime_error("принтер не отвечает"); });
        else
            modal.chooseFile(dir.filePath(QStringLiteral("missing/test.pdf")));
        modal.answerMessage();

        m_entry(NumberedSource(1), dir.path(), nullptr, modal);

        // An entry here would mean that a real box appeared instead of going through the given
        // driver.
        QCOMPARE(watchdog.rejected, QStringList());
        QVERIFY(modal.allAnswersUsed());
        // The count comes first because the checks below read messages[0].
        QCOMPARE(modal.messages.size(), 1);
        QCOMPARE(int(modal.messages[0].kind), int(MessageKind::Error));
        QVERIFY2(modal.messages[0].text.startsWith(message), qPrintable(modal.messages[0].text));
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates here.
QTEST_MAIN(TestPrintDialogDriver)
#include "test_print_dialog_driver.moc"
