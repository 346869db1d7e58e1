// Every window as a screen reader and a keyboard user meet it: each control that takes the
// focus has a name to be read out and shows when it has the focus. The program's windows are
// opened the way a teacher opens them, from the editor's menus; the boxes and file dialogs
// are shown by the real modal driver.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "accessibility_walk.h"
#include "editor/check_window.h"
#include "editor/recovery_writer.h"
#include "editor_fixture.h"
#include "platform/help_viewer.h"
#include "platform/modal.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

using WindowCheck = std::function<void(QWidget&)>;

// The window shown and active, as the user has it in front of them.
bool bringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

// Runs `check` on the next modal window of Qt's own that the program opens.
void atTheNextModalWindow(const WindowCheck& check) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->isActiveWindow()) return;
        timer->stop();
        timer->deleteLater();
        check(*modal);
        modal->close();
    });
    timer->start(20);
}

}  // namespace

class TestAccessibility : public EditorTestCase {
    Q_OBJECT

    // Opens a window through `open`, which runs the check it is given on the window while it
    // is shown; fails on every control without a name or without a visible focus.
    void checkControls(const std::function<void(const WindowCheck&)>& open) {
        bool checked = false;
        QStringList unnamed, unseen;
        open([&](QWidget& shown) {
            checked = true;
            unnamed = UnnamedControls(&shown);
            unseen = ControlsWithoutVisibleFocus(&shown);
        });
        QVERIFY(checked);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name: ") +
                                               unnamed.join(QStringLiteral(", "))));
        QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("focus not shown: ") +
                                              unseen.join(QStringLiteral(", "))));
    }

    // A dialog of the program's own, run through the modal driver by `open`.
    void atTheDialog(const std::function<void()>& open, const WindowCheck& check) {
        bool reached = false;
        m_fx->modal.handleDialog([&](QDialog& dialog) {
            reached = true;
            if (bringToFront(dialog)) check(dialog);
            return int(QDialog::Rejected);
        });
        open();
        QTRY_VERIFY(reached);
    }

    // Opens the window named and runs `check` on it while it is shown.
    void openWindow(const QString& which, const WindowCheck& check) {
        if (which == "main window") {
            check(form());
        } else if (which.startsWith(QStringLiteral("menu "))) {
            QMenu* const menus[] = {page().N1, page().mnuService, page().mnu};
            QMenu* menu = nullptr;
            for (QMenu* m : menus)
                if (m->title() == which.mid(5)) menu = m;
            QVERIFY(menu);
            QMenuBar* bar = form().menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(menu->menuAction()).center());
            QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
            // Walked from the window, as a screen reader comes to the open menu.
            check(form());
            menu->hide();
        } else if (which == "check window") {
            m_fx->preload({makeQuestion("1", 2), makeQuestion("2", 0)});
            page().mnuCheck->trigger();
            QVERIFY(page().checkWindow());
            QVERIFY(bringToFront(*page().checkWindow()));
            check(*page().checkWindow());
        } else if (which == "recovery window") {
            m_fx->preload({makeQuestion("1", 2)});
            doc().Modified = true;
            page().keepRecoveryCopy();
            page().recoveryWriter()->waitForDone();
            atTheDialog([&] { page().mnuRestore->trigger(); }, check);
        } else if (which == "export report") {
            m_fx->preload({makeQuestion("1", 2), makeQuestion("2", 0)});
            atTheDialog([&] { page().mnuExportGift->trigger(); }, check);
        } else if (which == "about box") {
            atTheDialog([&] { page().mnuAbout->trigger(); }, check);
        } else if (which == "print dialog") {
            m_fx->preload({makeQuestion("1", 2)});
            atTheDialog([&] { page().mnuPrintTest->trigger(); },
                        [&](QWidget& dialog) {
                            // Variants make the seed field take input.
                            dialog.findChild<QSpinBox*>(QStringLiteral("variants"))->setValue(1);
                            check(dialog);
                        });
        } else if (which == "question list") {
            m_fx->preload({makeQuestion("1", 2), makeQuestion("2", 0)});
            page().action(QStringLiteral("mnuOverview"))->trigger();
            QVERIFY(bringToFront(*page().overviewWindow()));
            check(*page().overviewWindow());
        } else if (which == "find window") {
            m_fx->preload({makeQuestion("1", 2)});
            page().action(QStringLiteral("mnuReplace"))->trigger();
            QVERIFY(bringToFront(*page().findWindow()));
            check(*page().findWindow());
        } else if (which == "help window") {
            QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_HELP_FILE),
                                m_fx->exeDir() + QStringLiteral("vopralis.hlp")));
            page().mnuHelp->trigger();
            QVERIFY(CurrentHelpWindow());
            QVERIFY(bringToFront(*CurrentHelpWindow()));
            check(*CurrentHelpWindow());
            CurrentHelpWindow()->close();
        } else {
            QFAIL(qPrintable(QStringLiteral("no such window: ") + which));
        }
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The walk itself, on a window that lacks what it looks for.
    void theWalkFindsWhatIsMissing() {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Окно"));
        auto* layout = new QVBoxLayout(&window);
        auto* unnamed = new QLineEdit(&window);
        unnamed->setObjectName(QStringLiteral("unnamedEdit"));
        auto* named = new QLineEdit(&window);
        named->setAccessibleName(QStringLiteral("Имя"));
        auto* label = new QLabel(QStringLiteral("&Число:"), &window);
        auto* labelled = new QSpinBox(&window);
        label->setBuddy(labelled);
        auto* hidden = new QLineEdit(&window);
        hidden->setVisible(false);
        new QPushButton(QStringLiteral("OK"), &window);  // named by its text
        // Takes the focus, yet neither says what it is nor shows the focus.
        auto* bare = new QWidget(&window);
        bare->setObjectName(QStringLiteral("bareWidget"));
        bare->setFocusPolicy(Qt::StrongFocus);
        bare->setMinimumSize(20, 20);
        for (QWidget* w : window.findChildren<QWidget*>()) layout->addWidget(w);
        QVERIFY(bringToFront(window));
        named->setFocus();
        QCOMPARE(UnnamedControls(&window),
                 (QStringList{"unnamedEdit (EditableText)", "bareWidget (Client)"}));
        QCOMPARE(ControlsWithoutVisibleFocus(&window), QStringList{"bareWidget (QWidget)"});
        QCOMPARE(window.focusWidget(), named);
    }

    void everyWindow_data() {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "menu Работа с тестом", "menu Сервис", "menu Справка", "check window",
              "recovery window", "export report", "about box", "print dialog", "help window",
              "question list", "find window"})
            QTest::newRow(window) << QString::fromUtf8(window);
    }

    void everyWindow() {
        QFETCH(QString, window);
        checkControls([&](const WindowCheck& check) { openWindow(window, check); });
    }

    // The boxes and file dialogs are Qt's own, with what the program adds to them.
    void modalWindows_data() {
        QTest::addColumn<QString>("window");
        for (const char* window : {"message", "confirmation", "question with cancel", "error",
                                   "open dialog", "save dialog", "picture dialog"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void modalWindows() {
        QFETCH(QString, window);
        const QHash<QString, MessageKind> messages = {
            {QStringLiteral("message"), MessageKind::Message},
            {QStringLiteral("confirmation"), MessageKind::Confirm},
            {QStringLiteral("question with cancel"), MessageKind::YesNoCancel},
            {QStringLiteral("error"), MessageKind::Error}};
        const QHash<QString, FileDialogKind> files = {
            {QStringLiteral("open dialog"), FileDialogKind::Open},
            {QStringLiteral("save dialog"), FileDialogKind::Save},
            {QStringLiteral("picture dialog"), FileDialogKind::OpenPicture}};
        checkControls([&](const WindowCheck& check) {
            atTheNextModalWindow(check);
            if (messages.contains(window)) {
                RealModalDriver().message(
                    &form(),
                    {messages[window], QStringLiteral("Файл сохранён."), QStringLiteral("Тест")});
                return;
            }
            FileDialogRequest request;
            request.kind = files[window];
            request.filters = {QStringLiteral("Текстовый файл теста (*.txt)")};
            request.directory = m_fx->exeDir();
            RealModalDriver().fileDialog(&form(), request);
        });
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
