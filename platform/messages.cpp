/*
 * Wraps each kind of message in a MessageRequest and hands it to the driver that Modal() returns
 * at that moment, so a driver set through SetModalDriver or ScopedModalDriver answers in place of
 * the Qt boxes. RunCommand reports a command's exceptions through ReportError, which goes the same
 * way.
 */
#include "platform/messages.h"

#include <QCoreApplication>
#include <new>
#include <stdexcept>

#include "platform/modal.h"

namespace vopralis {

void ShowMessage(QWidget* parent, const QString& text, const QString& caption) {
    Modal().message(parent, {MessageKind::Message, text, caption});
}

bool ConfirmYesNo(QWidget* parent, const QString& text, DefaultAnswer defaultAnswer) {
    // defaultAnswer only picks the button that Return presses; any answer other than Yes gives
    // false.
    return Modal().message(parent, {MessageKind::Confirm, text, QStringLiteral("Confirm"),
                                    defaultAnswer == DefaultAnswer::Yes}) == MessageAnswer::Yes;
}

CheckedAnswer AskYesNoCancel(QWidget* parent, const QString& text, const QString& checkBox) {
    MessageRequest request{MessageKind::YesNoCancel, text, QStringLiteral("Confirm")};
    request.checkBox = checkBox;
    return Modal().checkedMessage(parent, request);
}

MessageAnswer AskYesNoCancel(QWidget* parent, const QString& text) {
    return Modal().message(parent, {MessageKind::YesNoCancel, text, QStringLiteral("Confirm")});
}

void ReportError(QWidget* parent, const QString& message) {
    // Like the platform's report, it is captioned with the application's title.
    Modal().message(parent, {MessageKind::Error, message, QCoreApplication::applicationName()});
}

QString OutOfMemoryMessage() {
    return QStringLiteral("Недостаточно памяти для выполнения операции.");
}

// The two allocation failures are caught before std::exception, which is a base of both and would
// otherwise show their what() text.
void RunCommand(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        ReportError(parent, OutOfMemoryMessage());
    } catch (const std::length_error&) {  // a size past what a container can hold
        ReportError(parent, OutOfMemoryMessage());
    } catch (const std::exception& e) {
        ReportError(parent, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace vopralis
