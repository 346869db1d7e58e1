#pragma once

#include <QPoint>
#include <QString>

class QLineEdit;
class QWidget;

namespace vopralis {

// The characters of a text that Windows-1251 cannot hold, each once, in the order found.
QString RefusedCharacters(const QString& text);

// The words that name refused characters, as the teacher reads them; characters that show
// nothing by themselves are named by their code (U+200D).
QString RefusalText(const QString& refused);

// Says at the box why characters did not go in: a tooltip at `at` (box coordinates), kept
// until the next key, and the same words as the box's accessible description.
void ShowRefusal(QWidget* box, QPoint at, const QString& refused);
// The next key: the box's description goes back to none.
void ClearRefusal(QWidget* box);

// Makes a one-line box refuse, whether typed, pasted or from an input method, every
// character that Windows-1251 cannot hold, and say so as ShowRefusal does.
void RefuseNonAnsiInput(QLineEdit* edit);

}  // namespace vopralis
