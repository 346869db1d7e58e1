#pragma once

#include <QString>
#include <functional>

#include "platform/modal.h"

class QWidget;

namespace vopralis {

// The program's own message: a modal box with a caption, one OK button and no icon.
void ShowMessage(QWidget* parent, const QString& text, const QString& caption);

// The platform's Yes/No confirmation box (caption "Confirm"); true only for Yes. Return
// presses Yes, or No where a wrong Yes would lose something.
enum class DefaultAnswer { Yes, No };
bool ConfirmYesNo(QWidget* parent, const QString& text,
                  DefaultAnswer defaultAnswer = DefaultAnswer::Yes);

// A question with Yes (the default), No and Cancel, captioned like the Yes/No box; Esc or
// closing the box answers Cancel.
MessageAnswer AskYesNoCancel(QWidget* parent, const QString& text);
// The same with a check box under the question.
CheckedAnswer AskYesNoCancel(QWidget* parent, const QString& text, const QString& checkBox);

// The platform's default error report: shows the error's message; the program goes on.
void ReportError(QWidget* parent, const QString& message);

// Runs a command so that no exception crosses Qt's event loop: anything thrown is shown
// by the default error report; an allocation failure as OutOfMemoryMessage(), never in the
// words of C++.
QString OutOfMemoryMessage();

void RunCommand(QWidget* parent, const std::function<void()>& command);

}  // namespace vopralis
