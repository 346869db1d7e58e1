#include "editor/window_fitting.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace vopralis {

WorkAreaFit::WorkAreaFit(QWidget* window) : QObject(window), m_window(window) {}

void WorkAreaFit::follow() {
    fit();
    // The frame is known only once the window manager has framed the window, which shows
    // as a move of the client area; the work area changes when a panel comes or goes.
    if (QWindow* handle = m_window->windowHandle()) {
        for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged,
                             &QWindow::heightChanged})
            connect(handle, changed, this, &WorkAreaFit::fit, Qt::UniqueConnection);
    }
    if (QScreen* s = m_window->screen())
        connect(s, &QScreen::availableGeometryChanged, this, &WorkAreaFit::fit,
                Qt::UniqueConnection);
    QTimer::singleShot(0, this, &WorkAreaFit::fit);
}

void WorkAreaFit::fit() {
    QWidget* window = m_window;
    if (!window->isVisible() || window->isMinimized()) return;
    QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = s->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QSize margins(frame.width() - client.width(), frame.height() - client.height());
    const QSize size = area.size() - margins;
    if (client.size() != size) window->setFixedSize(size);
    if (window->frameGeometry().topLeft() != area.topLeft()) window->move(area.topLeft());
}

void PrepareCaptions(const QWidget* surface) {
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
    for (const QLabel* label : surface->findChildren<QLabel*>()) draw(label, label->text());
    for (const QAbstractButton* button : surface->findChildren<QAbstractButton*>()) {
        // A tool button shows its glyph only; its text is the command's hint.
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
            draw(button, button->text());
    }
    for (const QLineEdit* edit : surface->findChildren<QLineEdit*>()) draw(edit, edit->text());
}

}  // namespace vopralis
