#pragma once

// A stand-in for the user at every modal dialog and message box. A test queues the answers
// it expects to give; every request is recorded, and a request with no answer queued fails
// the test at once instead of waiting for a user who is not there.

#include <QList>
#include <deque>
#include <functional>
#include <variant>

#include "platform/modal.h"

namespace vopralis {

class ScriptedModal final : public ModalDriver {
public:
    ScriptedModal();            // installs itself
    ~ScriptedModal() override;  // restores the real driver

    // `tick`: the box's check box is ticked (for a box that has one).
    void answerMessage(MessageAnswer answer = MessageAnswer::Ok, bool tick = false);
    void chooseFile(const QString& path, int filterIndex = 0);
    void cancelFileDialog();
    // Runs when the program shows a dialog of its own; returns the dialog's result.
    void handleDialog(std::function<int(QDialog&)> handler);

    QList<MessageRequest> messages;
    QList<FileDialogRequest> fileRequests;
    int dialogsRun = 0;

    bool allAnswersUsed() const { return m_answers.empty(); }
    int unscriptedCalls() const { return m_unscripted; }

    MessageAnswer message(QWidget* parent, const MessageRequest& request) override;
    CheckedAnswer checkedMessage(QWidget* parent, const MessageRequest& request) override;
    std::optional<FileDialogAnswer> fileDialog(QWidget* parent,
                                               const FileDialogRequest& request) override;
    int runDialog(QDialog& dialog) override;

private:
    struct Cancel {};
    using Answer =
        std::variant<CheckedAnswer, FileDialogAnswer, Cancel, std::function<int(QDialog&)>>;
    template <typename T>
    bool next(T* out, const char* what);
    std::deque<Answer> m_answers;
    int m_unscripted = 0;
};

}  // namespace vopralis
