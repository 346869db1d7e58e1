// The real message boxes, as a user meets them: the program's own message, the Yes/No
// confirmation and the default error report. A timer plays the user at the box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/messages.h"
#include "platform/modal.h"

using namespace vopralis;

namespace {

// Runs `user` on the message box once it is open.
void atTheBox(const std::function<void(QMessageBox&)>& user) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, user] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        user(*box);
    });
    timer->start(20);
}

QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    return texts;
}

}  // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void programMessageHasOneOkAndNoIcon() {
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QString caption;
        atTheBox([&](QMessageBox& box) {
            buttons = buttonTexts(box);
            icon = box.icon();
            caption = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        ShowMessage(nullptr, QStringLiteral("Файл поврежден!"), QStringLiteral("Ошибка!"));
        QCOMPARE(buttons, QStringList{"OK"});
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(caption, QStringLiteral("Ошибка!"));
    }

    void confirmation_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Return takes the default, Yes") << "return" << false << true;
        QTest::newRow("Esc is No") << "escape" << false << false;
        QTest::newRow("the No button") << "no" << false << false;
        QTest::newRow("closing the box is No") << "close" << false << false;
        QTest::newRow("default No: Return is No") << "return" << true << false;
        QTest::newRow("default No: the Yes button") << "yes" << true << true;
    }

    void confirmation() {
        QFETCH(QString, how);
        QFETCH(bool, defaultNo);
        QFETCH(bool, yes);
        QStringList buttons;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultButton;
        atTheBox([&](QMessageBox& box) {
            buttons = buttonTexts(box);
            caption = box.windowTitle();
            text = box.text();
            icon = box.icon();
            defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
            if (how == "return")
                QTest::keyClick(&box, Qt::Key_Return);
            else if (how == "escape")
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (how == "no" || how == "yes")
                QTest::mouseClick(box.buttons().at(buttons.indexOf(how == "no" ? "&No" : "&Yes")),
                                  Qt::LeftButton);
            else
                box.close();
        });
        const QString question =
            QStringLiteral("Не сохранены изменеиия в файле!\r\nБудете сохранять?");
        QCOMPARE(
            ConfirmYesNo(nullptr, question, defaultNo ? DefaultAnswer::No : DefaultAnswer::Yes),
            yes);
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(text, question);
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(buttons.contains("&Yes") && buttons.contains("&No") && buttons.size() == 2);
        QCOMPARE(defaultButton, defaultNo ? QStringLiteral("&No") : QStringLiteral("&Yes"));
    }

    // The window manager shortens a caption that does not fit the box ("Ош...а!").
    void boxIsWideEnoughForItsCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("damaged file") << "Ошибка!"
                                      << "Файл поврежден!";
        QTest::newRow("short text, long caption") << "Редактор тестов: сообщение"
                                                  << "Да";
    }

    void boxIsWideEnoughForItsCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        int width = 0;
        atTheBox([&](QMessageBox& box) {
            width = box.width();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        ShowMessage(nullptr, text, caption);
        QVERIFY2(width >= CaptionFitWidth(caption),
                 qPrintable(QStringLiteral("%1 < %2").arg(width).arg(CaptionFitWidth(caption))));
    }

    void errorReportShowsTheMessage() {
        QString text;
        atTheBox([&](QMessageBox& box) {
            text = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        RunCommand(nullptr, [] { throw std::runtime_error("No space left on device"); });
        QCOMPARE(text, QStringLiteral("No space left on device"));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
