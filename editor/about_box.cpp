#include "editor/about_box.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "platform/messages.h"
#include "platform/shell.h"

namespace vopralis {

namespace {

const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

QFont boxFont(int pointSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_windowText(QApplication::palette().color(QPalette::WindowText)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(252, 105);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, kGreen);
    colors.setColor(QPalette::WindowText, m_windowText);
    setPalette(colors);
    setAutoFillBackground(true);
    setFont(boxFont(8));
    // Moves without a button reach only widgets that track the mouse.
    setMouseTracking(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 8, 33, 33);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(windowIcon().pixmap(32, 32));

    Label1 = addLabel("Label1", 48, 8, QStringLiteral("Vopralis"));
    QFont nameFont = boxFont(24);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    Label1->setFont(nameFont);
    Label1->adjustSize();

    Label2 = addLabel("Label2", 88, 48, QStringLiteral("Версия 2006.3\r\nКварин Л."));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label3 = addLabel(
        "Label3", 80, 88,
        QUrl(QString::fromLatin1(ProjectAddress)).adjusted(QUrl::RemoveScheme).toString().mid(2));
    // The address is longer than the designed one: it keeps within the box.
    if (Label3->geometry().right() > width() - 4) Label3->move(width() - 4 - Label3->width(), 88);
    Label3->setMouseTracking(true);
    Label3->installEventFilter(this);

    // A move over any control stays with it: only the bare surface turns the address black.
    for (QLabel* control : {Image1, Label1, Label2, Label3})
        control->setAttribute(Qt::WA_NoMousePropagation);
}

QLabel* TAboutBox::addLabel(const char* name, int left, int top, const QString& text) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAutoFillBackground(true);
    label->move(left, top);
    label->adjustSize();  // takes the size of its text, keeping its left edge
    return label;
}

void TAboutBox::Label3Click() {
    // Without a browser, the address is shown to be copied.
    const QString address = QString::fromLatin1(ProjectAddress);
    if (!OpenUrl(QUrl(address))) ShowMessage(this, NoBrowserMessage(address), windowTitle());
}

QString NoBrowserMessage(const QString& address) {
    return QStringLiteral("Браузер не открыл адрес.\r\nАдрес проекта: %1").arg(address);
}

void TAboutBox::Label3MouseMove() { setAddressColor(kBlue); }

void TAboutBox::FormMouseMove() { setAddressColor(kBlack); }

void TAboutBox::setAddressColor(const QColor& color) {
    QPalette colors = Label3->palette();
    colors.setColor(QPalette::WindowText, color);
    Label3->setPalette(colors);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label3) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            Label3MouseMove();
            break;
        case QEvent::MouseButtonPress:
            m_addressPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A click is a press and a release both on the address, as with any button.
            const bool click = m_addressPressed && mouse->button() == Qt::LeftButton &&
                               Label3->rect().contains(mouse->position().toPoint());
            m_addressPressed = false;
            if (click) Label3Click();
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove();
    QDialog::mouseMoveEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    setAddressColor(m_windowText);
    centreOnScreen();
    // A window manager frames the box only after it is shown, which shows as a move of the
    // client area: then the frame is known and the whole window can be centred.
    if (QWindow* window = windowHandle()) {
        for (auto moved : {&QWindow::xChanged, &QWindow::yChanged})
            connect(window, moved, this, &TAboutBox::centreAgainOnceFramed, Qt::UniqueConnection);
    }
    QDialog::showEvent(event);
}

void TAboutBox::centreOnScreen() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return;
    m_frameWhenCentred = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect frame = frameGeometry();
    frame.moveCenter(where->geometry().center());
    move(frame.topLeft());
}

void TAboutBox::centreAgainOnceFramed() {
    // Only a new frame moves the box: where the user drags it, it stays.
    if (isVisible() && windowHandle() && windowHandle()->frameMargins() != m_frameWhenCentred)
        centreOnScreen();
}

}  // namespace vopralis
