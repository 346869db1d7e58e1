// The editor window's controls, menu, tool bar, dialogs and their scaling to the screen.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "editor/base_layout.h"
#include "editor/form.h"
#include "editor/form_surface.h"
#include "editor/glyphs.h"
#include "editor/layout_scaling.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "pictures/background_picture_loader.h"
#include "pictures/picture_loader.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/refused_characters.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

namespace {

const QColor kFormGrey(160, 160, 164);
const QString kFontName = QStringLiteral("MS Sans Serif");

// The design's fonts are Windows fonts. Substitutes with close metrics keep captions in
// their boxes: Liberation Sans has Arial's widths, narrower than the DejaVu Sans that
// fontconfig would give; Nimbus Mono PS has Courier's. Of Nimbus Mono PS, the OpenType
// copy comes first: the same face as the Type 1 one, whose opening and first drawing cost
// several times as much. Fontconfig lists it under the foundry "UKWN" (none given), the
// Type 1 copies under "urw".
void substituteDesignFonts() {
    static const bool done = [] {
        QFont::insertSubstitutions(kFontName,
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Courier"),
            {QStringLiteral("Nimbus Mono PS [UKWN]"), QStringLiteral("Nimbus Mono PS"),
             QStringLiteral("Liberation Mono")});
        return true;
    }();
    (void)done;
}

// The installed family that stands for a design font: its first substitute present. Asking
// for it by that name spares the font database a fallback search for a family it does not
// have, for every script, before it tries the substitutes; the face drawn is the same. The
// list of installed families is looked up as it is: QFontDatabase::hasFamily would first ask
// fontconfig to resolve each name as an alias, a full pass over its rules every time.
bool isInstalled(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    // A family that several foundries make is listed once for each, as "Family [Foundry]".
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 ||
               name.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

QString installedFamily(const QString& designFamily) {
    substituteDesignFonts();
    for (const QString& substitute : QFont::substitutes(designFamily))
        if (isInstalled(substitute)) return substitute;
    return designFamily;
}

QFont baseFont(int pointSize) {
    static const QString family = installedFamily(kFontName);
    QFont font(family);
    font.setPointSize(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A line edit or a text box lays out its first, empty text in the application's font while
// it is made, before it takes the font of the window it is in: one more font to load at
// start, used by nothing on screen. While this lives that font is the window's own; the
// application's comes back for the menus' drop-downs and the dialogs.
class WindowFontForNewControls {
public:
    explicit WindowFontForNewControls(const QFont& font) : m_saved(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~WindowFontForNewControls() { QApplication::setFont(m_saved); }
    WindowFontForNewControls(const WindowFontForNewControls&) = delete;
    WindowFontForNewControls& operator=(const WindowFontForNewControls&) = delete;

private:
    QFont m_saved;
};

void place(QWidget* w, const BaseGeometry& g) { w->setGeometry(g.left, g.top, g.width, g.height); }

// The controls made here take the window's font; ScreenSize gives each its own size right
// after, so no font is loaded twice.

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const BaseGeometry& g,
                  Qt::Alignment horizontal) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(false);
    label->setAlignment(horizontal | Qt::AlignTop);
    place(label, g);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const BaseGeometry& g,
                    const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessibleName);
    RefuseNonAnsiInput(edit);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QGuiApplication::palette().color(QPalette::Base));
    edit->setPalette(palette);
    place(edit, g);
    return edit;
}

PlainTextBox* makeTextBox(QWidget* parent, const QString& name, const BaseGeometry& g,
                          const QString& accessibleName) {
    auto* box = new PlainTextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    place(box, g);
    return box;
}

// The controls that ScreenSize sets, with which of their values it sets.
struct Scaled {
    QWidget* widget;
    BaseGeometry base;
    bool top;
    bool left;
    bool font;
};

void applyScaled(const Scaled& s, double x, double y) {
    QWidget* w = s.widget;
    // Each value takes effect at once, before the next one is set.
    if (s.top) w->move(w->x(), ScaleValue(s.base.top, y));
    if (s.left) w->move(ScaleValue(s.base.left, x), w->y());
    w->resize(ScaleValue(s.base.width, x), w->height());
    w->resize(w->width(), ScaleValue(s.base.height, y));
    if (s.font) {
        QFont font = w->font();
        font.setPointSize(std::max(1, ScaleValue(s.base.fontSize, y)));
        w->setFont(font);
    }
}

}  // namespace

std::function<void()> TTestForm::guarded(void (TTestForm::*handler)()) {
    // No exception may cross the event loop: whatever a command throws is reported.
    return [this, handler] {
        RunCommand(this, [this, handler] { (this->*handler)(); });
        emit commandFinished();
    };
}

TTestForm::TTestForm(const QString& exeDir, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TestForm"));
    setWindowTitle(QStringLiteral("Редактор тестов"));
    setWindowIcon(glyphs::ProgramIcon());
    // A fixed border with only the close box: no minimise, maximise or help buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_doc.ExeDir = exeDir;
    {
        const WindowFontForNewControls windowFont(baseFont(8));
        createControls();
    }
    createMenu();
    createToolBar();
    createDialogs();
    setTabOrder();
    FormCreate();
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
    m_surface->setFont(baseFont(8));
    setCentralWidget(m_surface);
    setFont(baseFont(8));
    // Design size, until the window is aligned to the work area.
    resize(base::ClientWidth, base::ClientHeight);
    connect(m_surface, &FormSurface::painted, this, &TTestForm::FormPaint);

    // Created in this order, so the edit boxes, the radio group and the tool bar are drawn
    // above the labels and the picture box where they overlap.
    Image1 = new ImageBox(m_surface);
    m_pictures = new BackgroundPictureLoader(this);
    m_pictures->setObjectName(QStringLiteral("PictureLoader"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Рисунок к вопросу"));
    place(Image1, base::Image1);
    Label2 = makeLabel(m_surface, "Label2", QStringLiteral("Вопрос"), base::Label2, Qt::AlignLeft);
    Label1 = makeLabel(m_surface, "Label1", QString(), base::Label1, Qt::AlignLeft);
    LbNumAns = makeLabel(m_surface, "LbNumAns", QStringLiteral("Задавать\r\nвопросов"),
                         base::LbNumAns, Qt::AlignHCenter);
    LbTime =
        makeLabel(m_surface, "LbTime", QStringLiteral("Время"), base::LbTime, Qt::AlignHCenter);
    LbBall4 =
        makeLabel(m_surface, "LbBall4", QStringLiteral("\"5\""), base::LbBall4, Qt::AlignHCenter);
    LbBall3 =
        makeLabel(m_surface, "LbBall3", QStringLiteral("\"4\""), base::LbBall3, Qt::AlignHCenter);
    LbBall2 =
        makeLabel(m_surface, "LbBall2", QStringLiteral("\"3\""), base::LbBall2, Qt::AlignLeft);

    RadioGroup1 = new RadioGroup({QStringLiteral("1)"), QStringLiteral("2)"), QStringLiteral("3)"),
                                  QStringLiteral("4)"), QStringLiteral("5)")},
                                 m_surface);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(QStringLiteral("Правильный ответ"));
    QFont courier(installedFamily(QStringLiteral("Courier")));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(base::RadioGroup1.fontSize);
    RadioGroup1->setFont(courier);
    for (int i = 0; i < RadioGroup1->count(); ++i) {
        RadioGroup1->button(i)->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i + 1));
        RadioGroup1->button(i)->setAccessibleName(QStringLiteral("Ответ %1 правильный").arg(i + 1));
    }
    place(RadioGroup1, base::RadioGroup1);
    connect(RadioGroup1, &RadioGroup::Click, this, guarded(&TTestForm::RadioGroup1Click));

    ToolBar1 = new ToolBar(m_surface);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAccessibleName(QStringLiteral("Панель инструментов"));

    EdNumAns = makeEdit(m_surface, "EdNumAns", base::EdNumAns, QStringLiteral("Задавать вопросов"));
    EdTime = makeEdit(m_surface, "EdTime", base::EdTime, QStringLiteral("Время"));
    EdBall4 = makeEdit(m_surface, "EdBall4", base::EdBall4, QStringLiteral("Оценка \"5\""));
    EdBall3 = makeEdit(m_surface, "EdBall3", base::EdBall3, QStringLiteral("Оценка \"4\""));
    EdBall2 = makeEdit(m_surface, "EdBall2", base::EdBall2, QStringLiteral("Оценка \"3\""));
    StText = makeTextBox(m_surface, QStringLiteral("StText"), base::StText,
                         QStringLiteral("Текст вопроса"));
    Label6 = makeEdit(m_surface, "Label6", base::Label6, QStringLiteral("Название теста"));
    PlainTextBox** answers[] = {&StText1, &StText2, &StText3, &StText4, &StText5};
    for (int k = 1; k <= AnswersPerQuestion; ++k)
        *answers[k - 1] = makeTextBox(m_surface, QStringLiteral("StText%1").arg(k),
                                      AnswerBoxBase(k), QStringLiteral("Ответ %1").arg(k));
}

void TTestForm::createToolBar() {
    ToolBar1->setGeometry(0, 0, m_surface->width(), base::ToolBarHeight);
    struct ToolButtonInfo {
        SpeedButton** member;
        const char* name;
        QString hint;
        QIcon glyph;
        QSize glyphSize;
        int width;
        bool flat;
        void (TTestForm::*handler)();
    };
    const QSize small(16, 16);
    const QSize wide(23, 19);
    const ToolButtonInfo buttons[] = {
        {&SpeedButton1, "SpeedButton1", QStringLiteral("Предыдущий вопрос"), glyphs::Previous(),
         small, 22, false, &TTestForm::SpeedButton1Click},
        {&SpeedButton2, "SpeedButton2", QStringLiteral("Следующий вопрос"), glyphs::Next(), small,
         22, false, &TTestForm::SpeedButton2Click},
        {&SpeedButton3, "SpeedButton3", QStringLiteral("Новый вопрос"), glyphs::NewQuestion(),
         small, 22, false, &TTestForm::SpeedButton3Click},
        {&SpeedButton7, "SpeedButton7", QStringLiteral("Вставить вопрос"), glyphs::InsertQuestion(),
         small, 23, false, &TTestForm::SpeedButton7Click},
        {&SpeedButton5, "SpeedButton5", QStringLiteral("Удалить вопрос"), glyphs::DeleteQuestion(),
         small, 22, false, &TTestForm::SpeedButton5Click},
        {&SpeedButton6, "SpeedButton6", QStringLiteral("Рисунок к вопросу"),
         glyphs::AttachPicture(), wide, 23, true, &TTestForm::SpeedButton6Click},
        {&SpeedButton4, "SpeedButton4", QStringLiteral("Удалить рисунок"), glyphs::RemovePicture(),
         wide, 22, false, &TTestForm::SpeedButton4Click},
    };
    int left = 0;
    for (const ToolButtonInfo& info : buttons) {
        auto* button = new SpeedButton(info.hint, info.glyph, info.glyphSize, info.flat, ToolBar1);
        button->setObjectName(QString::fromLatin1(info.name));
        button->setGeometry(left, 2, info.width, 22);
        left += info.width;
        connect(button, &QToolButton::clicked, this, guarded(info.handler));
        *info.member = button;
    }
    SpeedButton6->setEnabled(false);
    SpeedButton4->setEnabled(false);
}

void TTestForm::createMenu() {
    QMenuBar* bar = menuBar();
    N1 = bar->addMenu(QStringLiteral("Работа с тестом"));
    N1->setObjectName(QStringLiteral("N1"));
    mnuNew =
        N1->addAction(QStringLiteral("Создать новый тест"), this, guarded(&TTestForm::mnuNewClick));
    mnuOpTest =
        N1->addAction(QStringLiteral("Открыть файл "), this, guarded(&TTestForm::mnuOpTestClick));
    mnuSave =
        N1->addAction(QStringLiteral("Сохранить как..."), this, guarded(&TTestForm::mnuSaveClick));
    N2 = N1->addAction(QStringLiteral("Сохранить вопросы"), this, guarded(&TTestForm::N2Click));
    N6 = N1->addSeparator();
    mnuExit = N1->addAction(QStringLiteral("Выход"), this, guarded(&TTestForm::mnuExitClick));
    createServiceMenu();
    bar->addMenu(mnuService);
    mnu = bar->addMenu(QStringLiteral("Справка"));
    mnu->setObjectName(QStringLiteral("mnu"));
    mnuHelp = mnu->addAction(QStringLiteral("Как пользоваться программой"), this,
                             guarded(&TTestForm::mnuClick));
    mnuHelp->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelp->setShortcutContext(Qt::ApplicationShortcut);
    mnuAbout =
        mnu->addAction(QStringLiteral("О программе"), this, guarded(&TTestForm::mnuAboutClick));
    const std::pair<QAction*, const char*> names[] = {
        {mnuNew, "mnuNew"}, {mnuOpTest, "mnuOpTest"}, {mnuSave, "mnuSave"}, {N2, "N2"},
        {N6, "N6"},         {mnuExit, "mnuExit"},     {mnuHelp, "mnuHelp"}, {mnuAbout, "mnuAbout"}};
    for (const auto& [action, name] : names) action->setObjectName(QString::fromLatin1(name));
}

void TTestForm::createDialogs() {
    struct DialogInfo {
        FileDialog** member;
        const char* name;
        FileDialogKind kind;
        QString filter;
        QString defaultExt;
    };
    const DialogInfo dialogs[] = {
        {&OpenDialog, "OpenDialog", FileDialogKind::Open,
         QStringLiteral("Текстовый файл теста|*.txt|Кодированный файл теста|*.dat"),
         QStringLiteral("txt")},
        {&SaveDialog, "SaveDialog", FileDialogKind::Save,
         QStringLiteral("Кодированный файл теста|*.dat|Текстовый файл|*.txt"),
         QStringLiteral("dat")},
        {&SaveDialog1, "SaveDialog1", FileDialogKind::Save, QStringLiteral("Текстовый файл|*.txt"),
         QStringLiteral("txt")},
        {&OpenPictureDialog, "OpenPictureDialog", FileDialogKind::OpenPicture,
         PictureDialogFilter(), QString()},
    };
    for (const DialogInfo& info : dialogs) {
        auto* dialog = new FileDialog(info.kind, this);
        dialog->setObjectName(QString::fromLatin1(info.name));
        dialog->setFilter(info.filter);
        dialog->setDefaultExt(info.defaultExt);
        *info.member = dialog;
    }
}

void TTestForm::setTabOrder() {
    QWidget* order[] = {RadioGroup1, ToolBar1, EdNumAns, EdTime,  EdBall4, EdBall3, EdBall2,
                        StText,      Label6,   StText1,  StText2, StText3, StText4, StText5};
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

PlainTextBox* TTestForm::answerBox(int k) const {
    PlainTextBox* const boxes[] = {StText1, StText2, StText3, StText4, StText5};
    return (k >= 1 && k <= AnswersPerQuestion) ? boxes[k - 1] : nullptr;
}

void TTestForm::FormCreate() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    m_scaleX = ScaleXFor(screen.width());
    m_scaleY = ScaleYFor(screen.height());
    setSettingTexts(SettingTexts(DefaultSettings(DefaultTestTimeAtStart)));
    ScreenSize();
    m_doc.QuestionCount = 0;
    m_doc.CurrentQuestion = 0;
    if (m_doc.ExeDir.isEmpty()) m_doc.ExeDir = QCoreApplication::applicationDirPath() + u'/';
}

void TTestForm::ScreenSize() {
    const Scaled steps[] = {
        {Label1, base::Label1, true, false, true},
        {Label2, base::Label2, true, false, true},
        // Label6 keeps its place; only its size and font follow the screen.
        {Label6, base::Label6, false, false, true},
        {Image1, base::Image1, true, true, false},
        {RadioGroup1, base::RadioGroup1, true, false, true},
        {StText, base::StText, true, true, true},
        {StText1, AnswerBoxBase(1), true, true, true},
        {StText2, AnswerBoxBase(2), true, true, true},
        {StText3, AnswerBoxBase(3), true, true, true},
        {StText4, AnswerBoxBase(4), true, true, true},
        {StText5, AnswerBoxBase(5), true, true, true},
        {EdNumAns, base::EdNumAns, true, true, true},
        {EdTime, base::EdTime, true, true, true},
        {EdBall4, base::EdBall4, true, true, true},
        {EdBall3, base::EdBall3, true, true, true},
        {EdBall2, base::EdBall2, true, true, true},
        {LbNumAns, base::LbNumAns, true, true, true},
        {LbTime, base::LbTime, true, true, true},
        {LbBall4, base::LbBall4, true, true, true},
        {LbBall3, base::LbBall3, true, true, true},
        {LbBall2, base::LbBall2, true, true, true},
    };
    for (const Scaled& step : steps) applyScaled(step, m_scaleX, m_scaleY);
}

void TTestForm::FormResize() {
    ToolBar1->resize(m_surface->width(), base::ToolBarHeight);
    ScreenSize();
}

void TTestForm::FormPaint() {
    // Keeps the picture box at the window's right side; moving it to where it already
    // stands does nothing and so causes no further repaint.
    const int left = frameGeometry().width() - Image1->width() - 20;
    if (Image1->x() != left) Image1->move(left, Image1->y());
}

void TTestForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_created) FormResize();
}

void TTestForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fillWorkArea();
    // The frame is known only once the window manager has framed the window, which shows
    // as a move of the client area; the work area changes when a panel comes or goes.
    if (QWindow* window = windowHandle()) {
        for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged,
                             &QWindow::heightChanged})
            connect(window, changed, this, &TTestForm::fillWorkArea, Qt::UniqueConnection);
    }
    if (QScreen* s = screen())
        connect(s, &QScreen::availableGeometryChanged, this, &TTestForm::fillWorkArea,
                Qt::UniqueConnection);
    QTimer::singleShot(0, this, &TTestForm::fillWorkArea);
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
    if (visible) prepareFirstPaint();
}

// Between showing the window and its first paint the window system maps and frames it.
// The captions are drawn once in that wait, off screen, so that the fonts, the shaping and
// the glyphs the first paint needs are ready instead of holding it up.
void TTestForm::prepareFirstPaint() {
    if (m_firstPaintPrepared) return;
    m_firstPaintPrepared = true;
    // Every glyph of a text is made ready for the cache, drawn or clipped away, so a small
    // image takes them all.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const auto draw = [&painter](const QWidget* control, const QString& text) {
        if (text.isEmpty()) return;
        painter.setFont(control->font());
        painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    };
    for (const QLabel* label : m_surface->findChildren<QLabel*>()) draw(label, label->text());
    for (const QAbstractButton* button : m_surface->findChildren<QAbstractButton*>())
        draw(button, button->text());
    for (const QLineEdit* edit : m_surface->findChildren<QLineEdit*>()) draw(edit, edit->text());
}

void TTestForm::fillWorkArea() {
    // Moving or sizing a minimised window would bring it back on some window managers.
    if (!isVisible() || isMinimized()) return;
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QSize margins(frame.width() - client.width(), frame.height() - client.height());
    const QSize size = area.size() - margins;
    if (client.size() != size) setFixedSize(size);
    if (frameGeometry().topLeft() != area.topLeft()) move(area.topLeft());
}

void TTestForm::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

}  // namespace vopralis
