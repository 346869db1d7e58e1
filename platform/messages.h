#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace vopralis {

// The program's own message: a modal box with a caption, one OK button and no icon.
void ShowMessage(QWidget* parent, const QString& text, const QString& caption);

// The platform's Yes/No confirmation box (caption "Confirm"); true only for Yes.
bool ConfirmYesNo(QWidget* parent, const QString& text);

// The platform's default error report: shows the error's message; the program goes on.
void ReportError(QWidget* parent, const QString& message);

// An error that a command does not handle itself; the command guard reports it.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Runs a command so that no exception crosses Qt's event loop: anything thrown is shown
// by the default error report.
void RunCommand(QWidget* parent, const std::function<void()>& command);

}  // namespace vopralis
