/*
 * Paints the tool bar's top edge and sets up its glyph buttons.
 */
#include "platform/widgets/tool_bar.h"

#include <QPainter>

namespace vopralis {

ToolBar::ToolBar(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }

void ToolBar::paintEvent(QPaintEvent* event) {
    // The frame paints first, so the two lines lie over it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

SpeedButton::SpeedButton(const QString& hint, const QIcon& glyph, QSize glyphSize, bool flat,
                         QWidget* parent)
    : QToolButton(parent) {
    setToolTip(hint);
    setAccessibleName(hint);
    setIcon(glyph);
    setIconSize(glyphSize);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(flat);
    // With no focus policy a click leaves the keyboard focus where it was, so a button can act on
    // the control being edited.
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace vopralis
