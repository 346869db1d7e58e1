#include "platform/widgets/keyboard_focus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace vopralis {

namespace {

// Styles show the focus once the keyboard has moved it, not after a click.
bool hasKeyboardFocus(const QStyleOption* option) {
    return (option->state & QStyle::State_HasFocus) &&
           (option->state & QStyle::State_KeyboardFocusChange);
}

class KeyboardFocusStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // A focus frame inside the button, as the original platform draws it, tells the
        // focused button from the default one.
        if (element == CE_PushButton && hasKeyboardFocus(option)) {
            QStyleOptionFocusRect frame;
            frame.QStyleOption::operator=(*option);
            frame.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
            drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A list, a text or the pages of the print preview: the frame in the highlight
        // colour, as the style draws a focused line edit's.
        if (element == PE_Frame && hasKeyboardFocus(option) &&
            qobject_cast<const QAbstractScrollArea*>(widget)) {
            painter->save();
            painter->setPen(option->palette.color(QPalette::Highlight));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
};

QStyle* keyboardFocusStyle() {
    static QStyle* style = [] {
        // Over the application's own style, so that the controls look as all others do.
        auto* s = new KeyboardFocusStyle(QStyleFactory::create(QApplication::style()->name()));
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

void ShowKeyboardFocus(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->setStyle(keyboardFocusStyle());
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        // The lists that a combo box drops down are windows of their own, with no frame to show.
        if (area->window() == &window && area->focusPolicy() != Qt::NoFocus)
            area->setStyle(keyboardFocusStyle());
    }
}

}  // namespace vopralis
