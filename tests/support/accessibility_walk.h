#pragma once

// A window as a screen reader and a keyboard user meet it: the controls of its accessibility
// tree that a user reaches with the keyboard, whether each has a name to be read out, and
// whether each shows that it has the focus.

#include <QStringList>

class QObject;
class QWidget;

namespace vopralis::testing {

// The controls of the window's accessibility tree that a keyboard user reaches (the visible
// controls that take the focus, and the items of the menu bar; a menu only while it is open,
// as a screen reader meets it) and that would be read out without a name, one line each:
// "name (role)"; empty when every control has a name.
QStringList UnnamedControls(QWidget* window);

// The enabled widgets of the window's accessibility tree that take the focus and look the
// same with the keyboard's focus as without it, one line each: "name (class)". The window
// must be shown and active; the focus goes back to where it was.
QStringList ControlsWithoutVisibleFocus(QWidget* window);

// How the lists above name a control: its object name, or, without one, its class under the
// nearest parent that has a name ("QLineEdit in variants").
QString DescribeControl(const QObject* control);

}  // namespace vopralis::testing
