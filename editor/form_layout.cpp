// The editor window's controls, menu, tool bar, dialogs and their scaling to the screen.

#include <QMenuBar>

#include "core/data_folder.h"
#include "editor/command_table.h"
#include "editor/control_factory.h"
#include "editor/design_fonts.h"
#include "editor/form.h"
#include "editor/form_surface.h"
#include "editor/glyphs.h"
#include "editor/layout_scaling.h"
#include "editor/question_picture.h"
#include "editor/unstored_work.h"
#include "editor/window_fitting.h"
#include "pictures/picture_loader.h"
#include "platform/file_dialog.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

// Builds the editor window once and then keeps its layout in step with the window's size. The
// constructor sets up the session, controls, commands, menu, tool bar, dialogs and helper objects
// in an order where later steps use the pointers set by earlier ones. FormCreate() then takes the
// two scale factors from the screen, and ScreenSize() applies them there and again after a resize.
// The event handlers at the end pass each event to QMainWindow first and add the form's own work
// afterwards.
const QColor kFormGrey(160, 160, 164);

}  // namespace

TTestForm::TTestForm(const QString& exeDir, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TestForm"));
    setWindowTitle(QStringLiteral("Редактор тестов"));
    setWindowIcon(glyphs::ProgramIcon());
    // A fixed border with only the close box: no minimise, maximise or help buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // An empty exeDir falls back to ProgramDataFolder(). The session comes first because the
    // picture and unstored-work objects below take a reference to it.
    m_session = new EditSession(exeDir.isEmpty() ? ProgramDataFolder() : exeDir, this);
    m_session->setObjectName(QStringLiteral("Session"));
    // holdsText() and copyQuestionInto() read text boxes that exist only after createControls(),
    // so the draft must not be asked for before then.
    m_session->setDraftView(this);
    {
        // The block ends this object's life once the controls are made, so the menu and dialogs
        // are created without it.
        const WindowFontForNewControls windowFont(DesignFont(8));
        createControls();
    }
    m_workArea = new WorkAreaFit(this);
    createCommands();
    // Needs Image1 from the controls and the filled m_toolCommands, so it cannot move above
    // createControls() or createCommands().
    m_picture = new QuestionPicture(this, Image1, *m_session, m_toolCommands[5], m_toolCommands[6]);
    createMenu();
    createToolButtons(m_toolCommands);
    createDialogs();
    setDesignedTabOrder();
    // Storing goes through the menu command's handler, so text typed into an empty test first
    // becomes question 1 here too. The second callback hands back saveTest()'s result, false when
    // the save was cancelled or failed.
    m_unstored = new UnstoredWork(
        this, *m_session, Label2, [this] { mnuStoreQuestionClick(); },
        [this] { return saveTest(); });
    // Ends in ScreenSize(), which uses m_unstored, so it has to follow the line that creates it.
    FormCreate();
    followSession();
    // From here on resizeEvent() may lay out the window.
    m_created = true;
}

TTestForm::~TTestForm() = default;

void TTestForm::createControls() {
    m_surface = new FormSurface(this);
    m_surface->setObjectName(QStringLiteral("ClientArea"));
    QPalette palette = m_surface->palette();
    palette.setColor(QPalette::Window, kFormGrey);
    palette.setColor(QPalette::Button, kFormGrey);
    m_surface->setPalette(palette);
    m_surface->setFont(DesignFont(8));
    setCentralWidget(m_surface);
    setFont(DesignFont(8));
    // Design size, until the window is aligned to the work area.
    resize(base::ClientWidth, base::ClientHeight);
    connect(m_surface, &FormSurface::painted, this, &TTestForm::FormPaint);

    createDesignedControls(m_surface);
    connect(RadioGroup1, &RadioGroup::Click, this, Guarded(this, [this] { RadioGroup1Click(); }));
}

void TTestForm::createMenu() {
    QMenuBar* bar = menuBar();
    N1 = bar->addMenu(QStringLiteral("Работа с тестом"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->addActions({mnuNew, mnuOpTest, mnuSaveTest, mnuSave, N2});
    N6 = N1->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    N1->addAction(mnuExit);
    // Must run before the next line, which adds mnuService to the bar.
    createServiceMenu();
    bar->addMenu(mnuService);
    mnu = bar->addMenu(QStringLiteral("Справка"));
    mnu->setObjectName(QStringLiteral("mnu"));
    mnu->addActions({mnuHelp, mnuAbout});
}

void TTestForm::createDialogs() {
    struct DialogInfo {
        FileDialog** member;
        const char* name;
        FileDialogKind kind;
        QString filter;
        QString defaultExt;
    };
    // The order of SaveDialog's filters is relied on elsewhere: saveTestAs() selects index 1 for a
    // plain test and 0 for any other, so *.txt has to stay second.
    const DialogInfo dialogs[] = {
        {&OpenDialog, "OpenDialog", FileDialogKind::Open,
         // Both kinds first, so that a coded test is not hidden behind the plain ones.
         QStringLiteral("Все тесты|*.txt;*.dat|Текстовый файл теста|*.txt|Кодированный файл "
                        "теста|*.dat"),
         QStringLiteral("txt")},
        {&SaveDialog, "SaveDialog", FileDialogKind::Save,
         QStringLiteral("Кодированный файл теста|*.dat|Текстовый файл|*.txt"),
         QStringLiteral("dat")},
        {&SaveDialog1, "SaveDialog1", FileDialogKind::Save, QStringLiteral("Текстовый файл|*.txt"),
         QStringLiteral("txt")},
        {&OpenPictureDialog, "OpenPictureDialog", FileDialogKind::OpenPicture,
         PictureDialogFilter(), QString()},
    };
    for (const DialogInfo& info : dialogs)
        *info.member = MakeFileDialog(this, info.name, info.kind, info.filter, info.defaultExt);
}

// The factors come from the primary screen's full size and are not worked out again here, so a
// later resize reuses them.
void TTestForm::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    m_scaleX = ScaleXFor(screen.width());
    m_scaleY = ScaleYFor(screen.height());
    setSettingTexts(TextsOfSettings(DefaultSettings(DefaultTestTimeAtStart)));
    ScreenSize();
}

void TTestForm::ScreenSize() {
    scaleDesignedControls(m_scaleX, m_scaleY);
    m_unstored->placeMark();
}

void TTestForm::FormResize() {
    ToolBar1->resize(m_surface->width(), base::ToolBarHeight);
    ScreenSize();
}

void TTestForm::FormPaint() {
    // Keeps the picture box at the window's right side; moving it to where it already
    // stands does nothing and so causes no further repaint.
    const int left = frameGeometry().width() - Image1->width() - 20;
    // With a frame 800 wide and a picture box 200 wide, left is 800 - 200 - 20 = 580. The height
    // at which the box stands is kept.
    if (Image1->x() != left) Image1->move(left, Image1->y());
}

void TTestForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A resize handled during construction would reach ToolBar1 or m_unstored before they are set.
    if (m_created) FormResize();
}

void TTestForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_workArea->follow();
}

void TTestForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The application's font has been set once (while the controls were made), so Qt no
    // longer follows the desktop's font by itself; the dialogs still should.
    if (event->type() == QEvent::ThemeChange)
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void TTestForm::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    if (visible && !m_firstPaintPrepared) {
        // Set before the call, so that a nested show cannot prepare the captions twice. Hiding the
        // window does not reset it.
        m_firstPaintPrepared = true;
        PrepareCaptions(m_surface);
    }
}

void TTestForm::bringToFront() {
    // Clears only the minimised bit and keeps the other state bits. show() follows because the
    // window may also be hidden.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

}  // namespace vopralis
