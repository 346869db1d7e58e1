#include "editor/beside_window.h"

#include <QAction>

#include "editor/form.h"

namespace vopralis {

void AddUndoKeys(TTestForm& form, QWidget& window) {
    // An action's window key is live in every window the action is added to.
    for (const char* name : {"mnuUndo", "mnuRedo"})
        if (QAction* action = form.findChild<QAction*>(QString::fromLatin1(name)))
            window.addAction(action);
}

}  // namespace vopralis
