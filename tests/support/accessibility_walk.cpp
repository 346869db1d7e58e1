#include "accessibility_walk.h"

#include <QAccessible>
#include <QImage>
#include <QMetaEnum>
#include <QPixmap>
#include <QWidget>

namespace vopralis::testing {

namespace {

// Deeper than any window of the program nests its parts.
constexpr int kMaxDepth = 64;

// The roles of the controls a user works with. The window itself, panes, labels and the
// items of lists and tables are not among them: a list is named as a whole, its items by
// their texts.
bool isControlRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::ScrollBar:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTab:
        case QAccessible::PageTabList:
        case QAccessible::MenuItem:
        case QAccessible::Link:
        case QAccessible::Client:  // a widget of its own kind that takes the focus
            return true;
        default:
            return false;
    }
}

bool holdsItems(QAccessible::Role role) {
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The menu bar's items are reached with Alt or F10, though they never take the focus. A
// widget that hands its focus to another (a viewport to its view) is reached as that one.
bool isKeyboardControl(QAccessibleInterface* node) {
    if (auto* widget = qobject_cast<QWidget*>(node->object()); widget && widget->focusProxy())
        return false;
    return (node->state().focusable || node->role() == QAccessible::MenuItem) &&
           isControlRole(node->role());
}

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

void collect(QAccessibleInterface* node, int depth, QList<QAccessibleInterface*>* controls) {
    if (!node || !node->isValid() || depth > kMaxDepth) return;
    // Nothing inside a hidden part is seen either.
    if (node->state().invisible) return;
    if (isKeyboardControl(node)) controls->append(node);
    if (holdsItems(node->role())) return;
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), depth + 1, controls);
}

QList<QAccessibleInterface*> keyboardControls(QWidget* window) {
    QList<QAccessibleInterface*> controls;
    collect(QAccessible::queryAccessibleInterface(window), 0, &controls);
    return controls;
}

}  // namespace

QString DescribeControl(const QObject* control) {
    if (!control) return QStringLiteral("(no object)");
    if (!control->objectName().isEmpty()) return control->objectName();
    QString line = QString::fromLatin1(control->metaObject()->className());
    for (const QObject* p = control->parent(); p; p = p->parent()) {
        if (p->objectName().isEmpty()) continue;
        line += QStringLiteral(" in ") + p->objectName();
        break;
    }
    return line;
}

QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QAccessibleInterface* node : keyboardControls(window)) {
        if (!node->text(QAccessible::Name).trimmed().isEmpty()) continue;
        unnamed << QStringLiteral("%1 (%2)").arg(DescribeControl(node->object()),
                                                 roleName(node->role()));
    }
    return unnamed;
}

QStringList ControlsWithoutVisibleFocus(QWidget* window) {
    QWidget* const focusBefore = window->focusWidget();
    const bool keyboardBefore = window->testAttribute(Qt::WA_KeyboardFocusChange);
    // As after a Tab: the styles show the focus once the keyboard has moved it.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    QStringList unseen;
    for (QAccessibleInterface* node : keyboardControls(window)) {
        auto* control = qobject_cast<QWidget*>(node->object());
        if (!control || control->focusPolicy() == Qt::NoFocus || !control->isEnabled()) continue;
        control->clearFocus();
        const QImage without = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        const bool focused = control->hasFocus();
        const QImage with = control->grab().toImage();
        control->clearFocus();
        if (focused && with != without) continue;
        const QString kind = QString::fromLatin1(control->metaObject()->className());
        unseen << QStringLiteral("%1 (%2)").arg(
            DescribeControl(control), focused ? kind : kind + QStringLiteral(": takes no focus"));
    }
    window->setAttribute(Qt::WA_KeyboardFocusChange, keyboardBefore);
    if (focusBefore) focusBefore->setFocus(Qt::OtherFocusReason);
    return unseen;
}

}  // namespace vopralis::testing
