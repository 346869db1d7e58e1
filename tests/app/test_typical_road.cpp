// A teacher's typical road under a real X server: open a test through the real file dialog,
// see its settings and first question with its picture, edit it, mark the correct answer,
// save it coded under a new name and leave. Driven by mouse and keyboard events.

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "document/file_format.h"
#include "editor/form.h"
#include "editor_page.h"
#include "modal_watchdog.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "typing.h"

using namespace vopralis;

namespace {

// Windows-1251: "Столица Франции?", answers, the picture's name.
const QByteArray kRoad =
    "10 45 90 75 60\r\n"
    "\xD1\xF2\xEE\xEB\xE8\xF6\xE0 \xD4\xF0\xE0\xED\xF6\xE8\xE8?\r\n"
    "\xCB\xEE\xED\xE4\xEE\xED\r\n*\xCF\xE0\xF0\xE8\xE6\r\n\xD0\xE8\xEC\r\n"
    "\xCC\xE0\xE4\xF0\xE8\xE4\r\n\xC1\xE5\xF0\xEB\xE8\xED\r\nsun.jpg\r\n"
    "2 + 2 = ?\r\n3\r\n*4\r\n5\r\n6\r\n7\r\n\r\n";

// Answers a file dialog when it opens: types a file name into its name field and presses
// Return. Records the folder it opened in and the name it proposed.
struct FileDialogAnswerer {
    QString fileName;
    QString openedIn;
    QString proposed;
    QStringList buttons;
    bool answered = false;

    void arm(QObject* context) {
        auto* timer = new QTimer(context);
        QObject::connect(timer, &QTimer::timeout, context, [this, timer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            openedIn = dialog->directory().absolutePath();
            proposed = edit->text();
            for (QAbstractButton* b : dialog->findChildren<QPushButton*>()) buttons << b->text();
            // Keys go to the dialog as to the window that has the focus.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            // The dialog opens in the folder of the tests: the name alone chooses the file.
            QTest::keyClicks(edit, fileName);
            // The name's completion list may have opened as it was typed: Esc closes it, as
            // a user would, so that Return reaches the dialog.
            if (QCompleter* completer = edit->completer();
                completer && completer->popup()->isVisible())
                QTest::keyClick(completer->popup(), Qt::Key_Escape);
            QCOMPARE(edit->text(), fileName);
            QTest::keyClick(edit, Qt::Key_Return);
            answered = true;
        });
        timer->start(50);
    }
};

QByteArray decodedLines(const QByteArray& coded) {
    QByteArray plain;
    for (const QByteArray& line : coded.split('\n')) {
        if (line.isEmpty()) continue;
        plain += Decod(line.chopped(1)) + "\r\n";  // each line ends in CR LF
    }
    return plain;
}

}  // namespace

class TestTypicalRoad : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<testing::EditorPage> m_page;
    ModalWatchdog m_watchdog;

    void chooseFromMenu(QMenu* menu, QAction* action) {
        QMenuBar* bar = m_form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseMove(menu, menu->actionGeometry(action).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Chooses a command of the menu "Работа с тестом" and answers its file dialog.
    void chooseFileThroughMenu(QAction* command, const QString& fileName,
                               FileDialogAnswerer& answerer) {
        answerer.fileName = fileName;
        answerer.arm(this);
        chooseFromMenu(m_page->N1, command);
        QTRY_VERIFY_WITH_TIMEOUT(answerer.answered, 20000);
        QVERIFY2(m_watchdog.rejected.isEmpty(), qPrintable(m_watchdog.rejected.join('\n')));
    }

    void saveScreenshot(const QString& name) {
        const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folder);
        const QPixmap shot = m_form->screen()->grabWindow(0);
        QVERIFY(shot.save(folder + '/' + name));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        QVERIFY(root.mkpath("Answer") && root.mkpath("Picture"));
        QImage sun(120, 90, QImage::Format_RGB32);
        sun.fill(QColor(40, 120, 220));
        for (int y = 20; y < 60; ++y)
            for (int x = 40; x < 80; ++x) sun.setPixelColor(x, y, QColor(250, 210, 0));
        QVERIFY(sun.save(m_dir.path() + "/Picture/sun.jpg", "JPEG"));
        QFile file(m_dir.path() + "/Answer/road.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kRoad);
        file.close();
        QApplication::setApplicationName(QStringLiteral("Тест"));
        InstallRussianTranslation(*qApp);
        m_form = std::make_unique<TTestForm>(m_dir.path() + u'/');
        m_page = std::make_unique<testing::EditorPage>(*m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void road() {
        // 1-4: open the test; its settings, first question and picture are shown.
        FileDialogAnswerer open;
        chooseFileThroughMenu(m_page->mnuOpTest, "road.txt", open);
        QCOMPARE(open.openedIn, QDir(m_dir.path() + "/Answer").absolutePath());
        // Qt's own dialog speaks Russian too.
        QVERIFY2(open.buttons.contains(QStringLiteral("&Открыть")) ||
                     open.buttons.contains(QStringLiteral("Открыть")),
                 qPrintable(open.buttons.join(", ")));
        QTRY_COMPARE(m_page->Label1->text(), QStringLiteral("Всего вопросов: 2"));
        const QStringList settings = {m_page->EdNumAns->text(), m_page->EdTime->text(),
                                      m_page->EdBall4->text(), m_page->EdBall3->text(),
                                      m_page->EdBall2->text()};
        QCOMPARE(settings, QStringList({"10", "45", "90", "75", "60"}));
        QCOMPARE(m_page->Label2->text(), QStringLiteral("Вопрос: 1"));
        QCOMPARE(m_page->Label6->text(), QStringLiteral("road"));
        QCOMPARE(m_page->StText->toPlainText(), QStringLiteral("Столица Франции?"));
        QCOMPARE(m_page->StText2->toPlainText(), QStringLiteral("Париж"));
        QVERIFY(m_page->RadioGroup1->button(1)->isChecked());
        QVERIFY(m_page->Image1->isVisible());
        QVERIFY(!m_page->Image1->picture().isNull());
        QTest::qWait(200);
        saveScreenshot("typical-road-opened.png");

        // 5: edit the question and pick the correct answer; the pick stores the question.
        QTest::mouseClick(m_page->StText, Qt::LeftButton);
        QTest::keyClick(m_page->StText, Qt::Key_End, Qt::ControlModifier);
        TypeText(m_page->StText, QStringLiteral(" Выберите"));
        QRadioButton* third = m_page->RadioGroup1->button(2);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(8, third->height() / 2));
        QVERIFY(third->isChecked());
        QVERIFY(m_page->document().Modified);

        // 6: save as a coded file under a new name.
        FileDialogAnswerer save;
        chooseFileThroughMenu(m_page->mnuSave, "road-edited.dat", save);
        QCOMPARE(save.proposed, QStringLiteral("road"));
        QTRY_VERIFY(!m_page->document().Modified);
        QFile saved(m_dir.path() + "/Answer/road-edited.dat");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray coded = saved.readAll();
        QVERIFY(!coded.contains("45 90"));  // every line is coded
        QByteArray expected = kRoad;
        expected.replace("?\r\n\xCB", "? \xC2\xFB\xE1\xE5\xF0\xE8\xF2\xE5\r\n\xCB");
        expected.replace("*\xCF\xE0\xF0\xE8\xE6\r\n\xD0", "\xCF\xE0\xF0\xE8\xE6\r\n*\xD0");
        QCOMPARE(decodedLines(coded), expected);

        // 7: leave; nothing is unsaved, so no question is asked.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, this, [&] {
            chooseFromMenu(m_page->N1, m_page->mnuExit);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY2(m_watchdog.rejected.isEmpty(), qPrintable(m_watchdog.rejected.join('\n')));
        QVERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    }
};

QTEST_MAIN(TestTypicalRoad)
#include "test_typical_road.moc"
