#pragma once

// What a window beside the editor (the question list, the search) shares with it.

class QWidget;

namespace vopralis {

class TTestForm;

// The keys of "Отменить" and "Вернуть" work in `window` too, so that a command given there is
// undone there.
void AddUndoKeys(TTestForm& form, QWidget& window);

}  // namespace vopralis
