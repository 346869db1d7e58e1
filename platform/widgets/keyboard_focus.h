#pragma once

class QWidget;

namespace vopralis {

// Makes the keyboard's focus show on the push buttons and the scrolled views (lists, texts,
// the print preview's pages) of a dialog or box, where the style shows none: it draws a
// focused push button as it draws the default one, and a list without a current item, a
// read-only text or the pages the same with the focus as without it. These controls get a
// focus frame of their own and are otherwise drawn by the application's style. For the
// controls the window holds by now; the main window does without (its text boxes show the
// cursor, and it has no push buttons).
void ShowKeyboardFocus(QWidget& window);

}  // namespace vopralis
