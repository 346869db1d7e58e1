/*
 * Turns a command row into one QAction of the window and wires its keys, whether or not the action
 * shows them. Menu, button and key all end in the action's triggered signal, which calls
 * RunCommand through the wrapper that Guarded makes.
 */
#include "editor/command_table.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

#include "platform/messages.h"

namespace vopralis {

std::function<void()> Guarded(QWidget* window, std::function<void()> run) {
    return [window, run = std::move(run)] { RunCommand(window, run); };
}

QAction* MakeCommand(QWidget* window, const CommandRow& row, const std::function<void()>& run) {
    auto* action = new QAction(row.text, window);
    action->setObjectName(QString::fromLatin1(row.name));
    if (!row.glyph.isNull()) {
        action->setIcon(row.glyph);
        action->setToolTip(row.text);
    }
    const Qt::ShortcutContext context =
        row.application ? Qt::ApplicationShortcut : Qt::WindowShortcut;
    if (row.keysShown) {
        action->setShortcuts(row.keys);
        action->setShortcutContext(context);
    } else {
        for (const QKeySequence& key : row.keys) {
            auto* shortcut = new QShortcut(key, window);
            shortcut->setObjectName(action->objectName() + QStringLiteral("Key"));
            shortcut->setContext(context);
            // The key goes through trigger(), which does nothing while the action is disabled, so
            // hidden keys obey the same state as the menu item.
            QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        }
    }
    // With the window as context, the connection ends when the window is destroyed, and the
    // wrapper's plain pointer is not used after that.
    QObject::connect(action, &QAction::triggered, window, Guarded(window, run));
    // Active while the window is, also for a command that no menu or button shows.
    window->addAction(action);
    return action;
}

}  // namespace vopralis
