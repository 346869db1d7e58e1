// The editor's own start (StartEditor) for the tests of files from outside, as `vopralis
// [FILE]` runs it, telling on stdout what a test cannot see in another process:
//
//   "ended CODE" when the start ended at once (a running editor took it over: 0);
//   "serving" when this is the running editor;
//   "shown TITLE | QUESTION NUMBER | QUESTION" at the start and whenever a change settles;
//   "message TEXT" for every message box, answered OK (a question: "question TEXT", Cancel);
//   "state ..." (the window's whole state on one line) for each line "state" on stdin;
//   "modal" once a modal dialog is open for a line "modal" on stdin, "free" once it is
//   closed again for a line "free".
//
// It ends when its stdin closes.

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "editor/form.h"
#include "editor_page.h"
#include "platform/modal.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(QString(line).replace(u'\n', QStringLiteral(" / ")) + u'\n'), stdout);
    std::fflush(stdout);
}

class TellingModal final : public ModalDriver {
public:
    MessageAnswer message(QWidget*, const MessageRequest& request) override {
        const bool question =
            request.kind == MessageKind::Confirm || request.kind == MessageKind::YesNoCancel;
        say((question ? QStringLiteral("question ") : QStringLiteral("message ")) + request.text);
        return question ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget*, const FileDialogRequest&) override {
        say(QStringLiteral("file dialog"));
        return std::nullopt;
    }
    int runDialog(QDialog&) override {
        say(QStringLiteral("dialog"));
        return QDialog::Rejected;
    }
};

QString shownLine(const testing::EditorPage& page) {
    return QStringLiteral("shown %1 | %2 | %3")
        .arg(page.Label6->text(), page.Label2->text(), page.StText->toPlainText());
}

}  // namespace

int main(int argc, char** argv) {
    UseRussianLocale();
    QApplication app(argc, argv);
    TellingModal modal;
    SetModalDriver(&modal);
    int exitCode = 0;
    const std::unique_ptr<RunningEditor> editor =
        StartEditor(app, app.arguments().mid(1), &exitCode);
    if (!editor) {
        say(QStringLiteral("ended %1").arg(exitCode));
        return exitCode;
    }
    say(QStringLiteral("serving"));
    const testing::EditorPage page(*editor->window);
    QString shown = shownLine(page);
    say(shown);
    // Said once a change has settled, not for each of its steps.
    QTimer settled;
    settled.setSingleShot(true);
    settled.setInterval(0);
    QObject::connect(&settled, &QTimer::timeout, [&] {
        if (shownLine(page) == shown) return;
        shown = shownLine(page);
        say(shown);
    });
    page.onChange(&app, [&] { settled.start(); });

    QDialog dialog(editor->window.get());
    dialog.setModal(true);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        for (const QByteArray& command : QByteArray(buffer, n).split('\n')) {
            if (command == "state") say(QStringLiteral("state ") + page.describeState());
            if (command == "modal") {
                dialog.show();
                say(QStringLiteral("modal"));
            }
            if (command == "free") {
                dialog.hide();
                say(QStringLiteral("free"));
            }
        }
    });
    const int result = app.exec();
    SetModalDriver(nullptr);
    return result;
}
