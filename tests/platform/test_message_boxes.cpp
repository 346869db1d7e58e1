// The real message boxes, as a user meets them: the program's own message, the Yes/No
// confirmation and the default error report. A timer plays the user at the box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/messages.h"
#include "platform/modal.h"

using namespace vopralis;

namespace {

// Runs `user` on the message box once it is open.
void atTheBox(const std::function<void(QMessageBox&)>& user) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, user] {
        // The cast gives null for any other modal widget, or for none, and the timer then simply
        // tries again at the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopped before the callback, whose key presses and clicks may handle events, so that one
        // box is answered once.
        timer->stop();
        timer->deleteLater();
        user(*box);
    });
    timer->start(20);
}

// The texts keep the ampersand that marks the shortcut letter, which is why the tests look for
// "&Yes" and not "Yes".
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    return texts;
}

// What a user sees at a question box.
struct SeenBox {
    // Plain copies, not pointers to the widgets, because the tests read them after the box has
    // closed.
    QStringList buttons;
    QString caption;
    QString text;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next box: "return", "escape", "close", or a click on the button of that text.
void answerTheBox(const QString& how, SeenBox& seen) {
    // `how` is copied because the box opens after this function returns. `seen` is held by
    // reference and must outlive the box, as it does when the caller declares it before the call
    // that opens the box.
    atTheBox([how, &seen](QMessageBox& box) {
        // Everything is recorded before the answer, since the answer closes the box.
        seen.buttons = buttonTexts(box);
        seen.caption = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        // A box may have no default button; that is recorded as an empty string.
        seen.defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
        // Three words stand for keys and closing. Anything else must be the exact text of a
        // button, ampersand included, because its place in the recorded list selects the button to
        // click.
        if (how == "return")
            QTest::keyClick(&box, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (how == "close")
            box.close();
        else
            QTest::mouseClick(box.buttons().at(seen.buttons.indexOf(how)), Qt::LeftButton);
    });
}

}  // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void programMessageHasOneOkAndNoIcon() {
        QStringList buttons;
        // Starts as a value the test does not expect, so NoIcon at the end can only have come from
        // the box.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QString caption;
        atTheBox([&](QMessageBox& box) {
            buttons = buttonTexts(box);
            icon = box.icon();
            caption = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Returns once the callback has pressed Return, so the recorded values are ready for the
        // checks below. The text comes before the caption.
        ShowMessage(nullptr, QStringLiteral("Файл поврежден!"), QStringLiteral("Ошибка!"));
        QCOMPARE(buttons, QStringList{"OK"});
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(caption, QStringLiteral("Ошибка!"));
    }

    void confirmation_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("defaultNo");
        // The expected result of ConfirmYesNo: true for Yes, false for No however it was given.
        QTest::addColumn<bool>("yes");
        QTest::newRow("Return takes the default, Yes") << "return" << false << true;
        QTest::newRow("Esc is No") << "escape" << false << false;
        QTest::newRow("the No button") << "no" << false << false;
        QTest::newRow("closing the box is No") << "close" << false << false;
        // The same key as in the first row with the opposite result, which shows that the default
        // button decides what Return means.
        QTest::newRow("default No: Return is No") << "return" << true << false;
        QTest::newRow("default No: the Yes button") << "yes" << true << true;
    }

    void confirmation() {
        QFETCH(QString, how);
        QFETCH(bool, defaultNo);
        QFETCH(bool, yes);
        SeenBox seen;
        // Turns the short row values into button texts: "no" becomes "&No" and "yes" becomes
        // "&Yes", while "return", "escape" and "close" pass through unchanged.
        answerTheBox(how == "no" ? "&No" : how == "yes" ? "&Yes" : how, seen);
        const QString question =
            QStringLiteral("Не сохранены изменеиия в файле!\r\nБудете сохранять?");
        QCOMPARE(
            ConfirmYesNo(nullptr, question, defaultNo ? DefaultAnswer::No : DefaultAnswer::Yes),
            yes);
        QCOMPARE(seen.caption, QStringLiteral("Confirm"));
        // The text must arrive unaltered, with its \r\n line break.
        QCOMPARE(seen.text, question);
        QCOMPARE(seen.icon, QMessageBox::Question);
        // Checks for exactly these two buttons without fixing their order, which Qt arranges to
        // suit the platform.
        QVERIFY(seen.buttons.contains("&Yes") && seen.buttons.contains("&No") &&
                seen.buttons.size() == 2);
        QCOMPARE(seen.defaultButton, defaultNo ? QStringLiteral("&No") : QStringLiteral("&Yes"));
    }

    // The window manager shortens a caption that does not fit the box ("Ош...а!").
    void boxIsWideEnoughForItsCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("damaged file") << "Ошибка!"
                                      << "Файл поврежден!";
        // The hard case: the text is so short that a box sized by it alone could be narrower than
        // its caption needs.
        QTest::newRow("short text, long caption") << "Редактор тестов: сообщение"
                                                  << "Да";
    }

    void boxIsWideEnoughForItsCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        int width = 0;
        atTheBox([&](QMessageBox& box) {
            // Read while the box is open, because the box is out of reach once ShowMessage has
            // returned.
            width = box.width();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        ShowMessage(nullptr, text, caption);
        // The needed width comes from the program's own CaptionFitWidth. If it gave 260 and the
        // box were 240 wide, the failure would read "240 < 260".
        QVERIFY2(width >= CaptionFitWidth(caption),
                 qPrintable(QStringLiteral("%1 < %2").arg(width).arg(CaptionFitWidth(caption))));
    }

    void yesNoCancel_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Return takes the default, Yes") << "return" << MessageAnswer::Yes;
        // Here the rows hold the button texts themselves, so they go to answerTheBox without the
        // translation used in confirmation.
        QTest::newRow("the No button") << "&No" << MessageAnswer::No;
        QTest::newRow("the Cancel button") << "Cancel" << MessageAnswer::Cancel;
        // With a third button Esc and closing mean Cancel, whereas in the two-button box they mean
        // No.
        QTest::newRow("Esc is Cancel") << "escape" << MessageAnswer::Cancel;
        QTest::newRow("closing the box is Cancel") << "close" << MessageAnswer::Cancel;
    }

    void yesNoCancel() {
        QFETCH(QString, how);
        QFETCH(MessageAnswer, answer);
        SeenBox seen;
        answerTheBox(how, seen);
        // No default is passed, so the check of the default button below holds Yes as the built-in
        // choice.
        QCOMPARE(AskYesNoCancel(nullptr, QStringLiteral("Запомнить?")), answer);
        QCOMPARE(seen.caption, QStringLiteral("Confirm"));
        QCOMPARE(seen.text, QStringLiteral("Запомнить?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons.size(), 3);
        QVERIFY(seen.buttons.contains("&Yes") && seen.buttons.contains("&No") &&
                seen.buttons.contains("Cancel"));
        QCOMPARE(seen.defaultButton, QStringLiteral("&Yes"));
    }

    void errorReportShowsTheMessage() {
        QString text;
        atTheBox([&](QMessageBox& box) {
            text = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // The exception must not leave RunCommand: it is caught there and its text is shown in a
        // box, which the callback reads and closes.
        RunCommand(nullptr, [] { throw std::runtime_error("No space left on device"); });
        QCOMPARE(text, QStringLiteral("No space left on device"));
    }

    // Running out of memory is said in Russian, not in the words of C++ ("std::bad_alloc").
    void allocationFailureIsReportedInRussian_data() {
        // Selects the exception thrown below: 0 for bad_alloc, any other value for length_error.
        // An exception object itself would not fit a table column as simply.
        QTest::addColumn<int>("thrown");
        QTest::newRow("bad_alloc") << 0;
        QTest::newRow("length_error") << 1;
    }

    void allocationFailureIsReportedInRussian() {
        QFETCH(int, thrown);
        QString text;
        atTheBox([&](QMessageBox& box) {
            text = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Both types derive from std::exception, so a general handler would show their what()
        // text. They have to be recognised before the general report that the previous test
        // checks.
        RunCommand(nullptr, [thrown] {
            if (thrown == 0) throw std::bad_alloc();
            throw std::length_error("basic_string::_M_create");
        });
        // One message serves both rows, and nothing of the library's own wording may appear in it.
        QCOMPARE(text, QStringLiteral("Недостаточно памяти для выполнения операции."));
    }
};

// The generated main creates the QApplication, without which the timers would have no parent and
// no box could open.
QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
