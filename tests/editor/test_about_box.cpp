// The About box: its looks, the address's colour under the mouse, the mail link, and the
// box's life from the menu command to its closing.

// Mouse events go in through the window, as the window system delivers them, so that each
// reaches the control under the pointer.
#define QTEST_QPA_MOUSE_HANDLING

// Mouse events go in through the window, as the window system delivers them, so that each
// reaches the control under the pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <stdexcept>

#include "editor/about_box.h"
#include "editor/form.h"
#include "editor_page.h"
#include "icon/program_icon.h"
#include "platform/shell.h"
#include "platform/widgets/plain_text_box.h"
#include "scripted_modal.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }

QColor addressColor(const TAboutBox& box) {
    return box.Label3->palette().color(QPalette::WindowText);
}

// Records the links the program asks the desktop to open, and opens none.
class RecordingShell final : public ShellDriver {
public:
    RecordingShell() { SetShellDriver(this); }
    ~RecordingShell() override { SetShellDriver(nullptr); }
    bool openUrl(const QUrl& url) override {
        urls.append(url);
        return accepts;
    }
    QList<QUrl> urls;
    bool accepts = true;
};

bool showAndWait(QWidget& widget) {
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// Qt drops a move to where the pointer already is, and a new box shows where the last one
// was: a step of one pixel first makes every move a real one.
void moveOnto(QWidget& box, QPoint point) {
    QTest::mouseMove(&box, point + QPoint(1, 1));
    QTest::mouseMove(&box, point);
}

// A point of the box's own surface: no control lies under it.
const QPoint kSurfacePoint(230, 60);

}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowLooksAsDesigned();
    void controlsLookAsDesigned_data();
    void controlsLookAsDesigned();
    void mouseColorsTheAddress_data();
    void mouseColorsTheAddress();
    void everyShowingStartsInWindowText();
    void clickOnAddressAsksShellForMailLink();
    void withoutAMailProgramTheAddressIsShown();
    void desktopWithoutAMailProgramRefusesTheLink();
    void menuShowsAFreshOwnedBoxAndDestroysIt();
    void boxIsDestroyedWhenShowingFails();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<EditorPage> m_page;
};

void TestAboutBox::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_form = std::make_unique<TTestForm>(m_dir->path() + u'/');
    m_page = std::make_unique<EditorPage>(*m_form);
}

void TestAboutBox::cleanup() {
    m_page.reset();
    m_form.reset();
    m_dir.reset();
}

void TestAboutBox::windowLooksAsDesigned() {
    TAboutBox box(m_form.get());
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(252, 105));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QCOMPARE(box.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(box.font().pointSize(), 8);
    QCOMPARE(box.palette().color(QPalette::WindowText), windowText());
    QVERIFY(box.findChildren<QAbstractButton*>().isEmpty());

    QVERIFY(showAndWait(box));
    const QImage shot = box.grab().toImage();
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/about_box.png")));
    QCOMPARE(QColor(shot.pixel(kSurfacePoint)), kGreen);
    QCOMPARE(QColor(shot.pixel(box.Label3->geometry().bottomRight())), kGreen);
    const QPoint screenCentre = box.screen()->geometry().center();
    QVERIFY2((box.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2")
                            .arg(box.frameGeometry().center().x())
                            .arg(box.frameGeometry().center().y())));
}

void TestAboutBox::controlsLookAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("boldItalic");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QPoint(48, 8)
                            << QStringLiteral("Vopralis") << 24 << true;
    QTest::newRow("Label2") << QStringLiteral("Label2") << QPoint(88, 48)
                            << QStringLiteral("Версия 2006.3\r\nКварин Л.") << 8 << false;
    // x -1: the designed 80 unless the address would leave the box.
    QTest::newRow("Label3") << QStringLiteral("Label3") << QPoint(-1, 88)
                            << QStringLiteral("github.com/vopralis/vopralis") << 8 << false;
}

void TestAboutBox::controlsLookAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, boldItalic);
    TAboutBox box(m_form.get());
    auto* label = box.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->size(), label->sizeHint());  // sized to its text
    if (topLeft.x() >= 0) {
        QCOMPARE(label->pos(), topLeft);
    } else {
        // The project's address at the designed place, or as far right as the box holds it.
        QCOMPARE(label->y(), topLeft.y());
        QCOMPARE(label->x(), std::min(80, box.width() - 4 - label->width()));
        QVERIFY(label->x() >= 0);
    }
    QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(label->font().pointSize(), pointSize);
    QCOMPARE(label->font().bold(), boldItalic);
    QCOMPARE(label->font().italic(), boldItalic);
    QCOMPARE(label->palette().color(QPalette::WindowText), windowText());
    QCOMPARE(label->palette().color(QPalette::Window), kGreen);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    if (name == QLatin1String("Label2")) QVERIFY(label->alignment() & Qt::AlignHCenter);

    QCOMPARE(box.Image1->geometry(), QRect(0, 8, 33, 33));
    QCOMPARE(box.Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             glyphs::ProgramIconImage(32).convertToFormat(QImage::Format_ARGB32));
}

void TestAboutBox::mouseColorsTheAddress_data() {
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("onto Label1") << QStringLiteral("Label1") << kBlue;
    QTest::newRow("onto Label2") << QStringLiteral("Label2") << kBlue;
    QTest::newRow("onto the picture") << QStringLiteral("Image1") << kBlue;
    QTest::newRow("onto the surface") << QString() << kBlack;
}

void TestAboutBox::mouseColorsTheAddress() {
    QFETCH(QString, onto);
    QFETCH(QColor, expected);
    TAboutBox box(m_form.get());
    QVERIFY(showAndWait(box));
    QCOMPARE(addressColor(box), windowText());

    moveOnto(box, box.Label3->geometry().center());
    QCOMPARE(addressColor(box), kBlue);

    QPoint target = kSurfacePoint;
    if (!onto.isEmpty())
        target = box.findChild<QWidget*>(onto)->geometry().center();
    else
        QCOMPARE(box.childAt(target), nullptr);
    moveOnto(box, target);
    QCOMPARE(addressColor(box), expected);

    // Back over the address it is blue again, whatever it was.
    moveOnto(box, box.Label3->geometry().center());
    QCOMPARE(addressColor(box), kBlue);
}

void TestAboutBox::everyShowingStartsInWindowText() {
    ScriptedModal modal;
    auto hoverAddressAndClose = [](QDialog& dialog) {
        auto& box = static_cast<TAboutBox&>(dialog);
        if (!showAndWait(box)) return int(QDialog::Rejected);
        moveOnto(box, box.Label3->geometry().center());
        box.close();
        return int(QDialog::Rejected);
    };
    QColor colorOnShow;
    modal.handleDialog(hoverAddressAndClose);
    modal.handleDialog([&](QDialog& dialog) {
        auto& box = static_cast<TAboutBox&>(dialog);
        showAndWait(box);
        colorOnShow = addressColor(box);
        return int(QDialog::Rejected);
    });
    m_page->mnuAbout->trigger();
    m_page->mnuAbout->trigger();
    QCOMPARE(colorOnShow, windowText());

    // The same box shown again starts over as well.
    TAboutBox box(m_form.get());
    QVERIFY(showAndWait(box));
    moveOnto(box, box.Label3->geometry().center());
    QCOMPARE(addressColor(box), kBlue);
    box.hide();
    QVERIFY(showAndWait(box));
    QCOMPARE(addressColor(box), windowText());
}

void TestAboutBox::clickOnAddressAsksShellForMailLink() {
    ScriptedModal modal;
    RecordingShell shell;
    const int countBefore = m_page->document().QuestionCount;
    const bool modifiedBefore = m_page->document().Modified;
    bool openAfterClick = false;
    QString address;
    modal.handleDialog([&](QDialog& dialog) {
        auto& box = static_cast<TAboutBox&>(dialog);
        if (!showAndWait(box)) return int(QDialog::Rejected);
        address = box.Label3->text();
        QTest::mouseClick(box.Label3, Qt::LeftButton, {}, box.Label3->rect().center());
        openAfterClick = box.isVisible();
        return int(QDialog::Rejected);
    });
    m_page->mnuAbout->trigger();

    QCOMPARE(shell.urls, QList<QUrl>{QUrl(QStringLiteral("https://github.com/vopralis/vopralis"))});
    QCOMPARE(shell.urls.constFirst().toString(QUrl::RemoveScheme).mid(2), address);
    QVERIFY(openAfterClick);
    QCOMPARE(int(m_page->document().QuestionCount), countBefore);
    QCOMPARE(m_page->document().Modified, modifiedBefore);
}

void TestAboutBox::withoutAMailProgramTheAddressIsShown() {
    ScriptedModal modal;
    RecordingShell shell;
    shell.accepts = false;
    modal.handleDialog([&](QDialog& dialog) {
        auto& box = static_cast<TAboutBox&>(dialog);
        if (!showAndWait(box)) return int(QDialog::Rejected);
        QTest::mouseClick(box.Label3, Qt::LeftButton, {}, box.Label3->rect().center());
        return int(QDialog::Rejected);
    });
    modal.answerMessage();
    m_page->mnuAbout->trigger();
    QCOMPARE(shell.urls.size(), 1);
    QCOMPARE(modal.messages.size(), 1);
    QCOMPARE(modal.messages.constFirst().kind, MessageKind::Message);
    QCOMPARE(modal.messages.constFirst().text,
             QStringLiteral("Браузер не открыл адрес.\r\n"
                            "Адрес проекта: https://github.com/vopralis/vopralis"));
}

void TestAboutBox::desktopWithoutAMailProgramRefusesTheLink() {
    // A desktop whose xdg-mime names no program for mail links, as a fresh one does.
    QTemporaryDir bin;
    QFile xdgMime(bin.filePath(QStringLiteral("xdg-mime")));
    QVERIFY(xdgMime.open(QIODevice::WriteOnly));
    xdgMime.write("#!/bin/sh\nexit 0\n");
    xdgMime.close();
    QVERIFY(xdgMime.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const bool opened = RealShellDriver().openUrl(QUrl(QStringLiteral("mailto:a@example.org")));
    qputenv("PATH", path);
    QVERIFY(!opened);
}

void TestAboutBox::menuShowsAFreshOwnedBoxAndDestroysIt() {
    ScriptedModal modal;
    QList<QPointer<QDialog>> boxes;
    QList<QObject*> owners;
    bool allAboutBoxes = true;
    bool earlierGone = true;
    auto record = [&](QDialog& dialog) {
        allAboutBoxes = allAboutBoxes && qobject_cast<TAboutBox*>(&dialog);
        earlierGone = earlierGone && (boxes.isEmpty() || boxes.constLast().isNull());
        boxes.append(&dialog);
        owners.append(dialog.parent());
        return int(QDialog::Rejected);
    };
    modal.handleDialog(record);
    modal.handleDialog(record);
    m_page->mnuAbout->trigger();
    m_page->mnuAbout->trigger();

    QCOMPARE(modal.dialogsRun, 2);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(owners, (QList<QObject*>{m_form.get(), m_form.get()}));
    QVERIFY(allAboutBoxes);
    QVERIFY(earlierGone);             // a fresh box each time
    QVERIFY(!boxes[0] && !boxes[1]);  // destroyed once closed
    QVERIFY(m_form->findChildren<TAboutBox*>().isEmpty());
}

void TestAboutBox::boxIsDestroyedWhenShowingFails() {
    ScriptedModal modal;
    QPointer<QDialog> shown;
    modal.handleDialog([&](QDialog& dialog) -> int {
        shown = &dialog;
        throw std::runtime_error("the window system refused the box");
    });
    // The failure leaves the command: the command's guard reports it.
    modal.answerMessage();
    m_page->mnuAbout->trigger();
    QCOMPARE(modal.messages.size(), 1);
    QCOMPARE(modal.messages.constFirst().kind, MessageKind::Error);
    QCOMPARE(modal.messages.constFirst().text, QStringLiteral("the window system refused the box"));
    QVERIFY(shown.isNull());
    QVERIFY(m_form->findChildren<TAboutBox*>().isEmpty());
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
