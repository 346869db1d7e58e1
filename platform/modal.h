#pragma once

// Every modal dialog and message box of the program goes through the one ModalDriver
// installed here, so that tests can script the answers a user would give.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vopralis {

enum class MessageKind {
    Message,      // the program's own message: single OK button, no icon
    Confirm,      // the platform's Yes/No confirmation box: question icon, Yes default, Esc = No
    Error,        // the platform's default error report: the error's message, OK
    YesNoCancel,  // a question with Yes (default), No and Cancel (Esc); question icon
};

enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    MessageKind kind = MessageKind::Message;
    QString text;
    QString caption;
    bool yesIsDefault = true;  // Confirm only: which button Return presses
    // YesNoCancel only: the text of a check box under the question, unticked at first.
    QString checkBox;
};

// The answer to a box with a check box: the button, and whether the box was ticked.
struct CheckedAnswer {
    MessageAnswer answer = MessageAnswer::Cancel;
    bool ticked = false;
};

// The width a message box needs so that the window manager shows its caption whole: the
// caption in the title font, with room for the title bar's icon and buttons.
int CaptionFitWidth(const QString& caption);

// Folder: a folder is chosen (no filters, no suffix).
enum class FileDialogKind { Open, Save, OpenPicture, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QStringList filters;    // Qt form: "Description (*.ext)"
    int filterIndex = 0;    // 0-based
    QString defaultSuffix;  // without the dot; empty for none
    QString directory;
    QString fileName;  // proposed name, may be empty
};

struct FileDialogAnswer {
    QString path;  // full path of the chosen file
    int filterIndex = 0;
};

// The file a dialog's typed name means, as the platform's dialogs complete it: a name with
// an extension stays as typed, and so does the name of an existing file in an open dialog;
// any other name gets the extension of the chosen type when that type names exactly one
// ("Текстовый файл (*.txt)"), else the default suffix (without its dot; empty for none).
QString CompleteFileName(const QString& path, FileDialogKind kind, const QString& chosenFilter,
                         const QString& defaultSuffix);

class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    virtual MessageAnswer message(QWidget* parent, const MessageRequest& request) = 0;
    virtual std::optional<FileDialogAnswer> fileDialog(QWidget* parent,
                                                       const FileDialogRequest& request) = 0;
    // A box with a check box (request.checkBox); a driver without one answers unticked.
    virtual CheckedAnswer checkedMessage(QWidget* parent, const MessageRequest& request) {
        return {message(parent, request), false};
    }
    // Runs a dialog of the program's own (the About box) modally.
    virtual int runDialog(QDialog& dialog) = 0;
};

// The driver that shows real Qt dialogs.
ModalDriver& RealModalDriver();

// The installed driver; the real one unless a test installed another.
ModalDriver& Modal();
// Installs a driver (nullptr restores the real one). The caller keeps ownership.
void SetModalDriver(ModalDriver* driver);

// Installs a driver for its own lifetime, then puts back the one before it. A library that
// the program loads holds a copy of this layer with a driver of its own: its entry installs
// the program's driver there, so that every modal call inside goes through that one.
class ScopedModalDriver {
public:
    explicit ScopedModalDriver(ModalDriver& driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver&) = delete;
    ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

private:
    ModalDriver* m_previous;
};

}  // namespace vopralis
