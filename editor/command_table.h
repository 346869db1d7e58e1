#pragma once

// Commands as actions: one row a command (its object name, text, keys, glyph) makes one
// QAction, which the menus, the tool bar and the keys share, so that a disabled command is
// disabled everywhere and no command is wired twice.

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace vopralis {

struct CommandRow {
    const char* name;  // the action's object name
    QString text;      // the menu item, or the tool button's hint
    QList<QKeySequence> keys = {};
    // The designed menus show no keys (the help file lists them): such a command's keys are
    // shortcuts of the window that trigger the action.
    bool keysShown = true;
    // An application-wide key, also while a window beside the editor has the focus.
    bool application = false;
    QIcon glyph = {};
};

// The action of a row, owned by and active in `window`. Triggering it runs `run` through the
// default error report, so no exception crosses the event loop.
QAction* MakeCommand(QWidget* window, const CommandRow& row, const std::function<void()>& run);

// `run` through the default error report, for controls that are not actions (the radio group).
std::function<void()> Guarded(QWidget* window, std::function<void()> run);

}  // namespace vopralis
