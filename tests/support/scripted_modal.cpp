/*
 * Answers the program's modal calls from one queue filled beforehand by the test. The queue is
 * shared by all kinds of call and read strictly from the front, so answers must be queued in the
 * order the program will ask. Construction registers the object as the modal driver and
 * destruction clears the driver, whichever object holds it then, so two lifetimes should not
 * overlap.
 */
#include "scripted_modal.h"

#include <QDialog>
#include <QTest>

namespace vopralis {

ScriptedModal::ScriptedModal() { SetModalDriver(this); }

ScriptedModal::~ScriptedModal() { SetModalDriver(nullptr); }

void ScriptedModal::answerMessage(MessageAnswer answer, bool tick) {
    m_answers.emplace_back(CheckedAnswer{answer, tick});
}

void ScriptedModal::chooseFile(const QString& path, int filterIndex) {
    m_answers.emplace_back(FileDialogAnswer{path, filterIndex});
}

void ScriptedModal::cancelFileDialog() { m_answers.emplace_back(Cancel{}); }

void ScriptedModal::handleDialog(std::function<int(QDialog&)> handler) {
    m_answers.emplace_back(std::move(handler));
}

// Takes the front answer only if it is of kind T. An answer of another kind stays queued, so
// allAnswersUsed() remains false and later calls meet it again.
template <typename T>
bool ScriptedModal::next(T* out, const char* what) {
    if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front())) {
        ++m_unscripted;
        // qFail records the failure but returns, so each caller still needs a fallback result.
        QTest::qFail(QStringLiteral("unscripted modal call: %1")
                         .arg(QString::fromUtf8(what))
                         .toUtf8()
                         .constData(),
                     __FILE__, __LINE__);
        return false;
    }
    *out = std::get<T>(m_answers.front());
    m_answers.pop_front();
    return true;
}

MessageAnswer ScriptedModal::message(QWidget* parent, const MessageRequest& request) {
    return checkedMessage(parent, request).answer;
}

CheckedAnswer ScriptedModal::checkedMessage(QWidget*, const MessageRequest& request) {
    messages.append(request);
    // No is what the program gets when nothing suitable is queued.
    CheckedAnswer answer{MessageAnswer::No};
    next(&answer, request.text.toUtf8().constData());
    return answer;
}

std::optional<FileDialogAnswer> ScriptedModal::fileDialog(QWidget*,
                                                          const FileDialogRequest& request) {
    fileRequests.append(request);
    // Cancel is a kind of its own, so it is tested first; next() would report it as unscripted.
    if (!m_answers.empty() && std::holds_alternative<Cancel>(m_answers.front())) {
        m_answers.pop_front();
        return std::nullopt;
    }
    FileDialogAnswer answer;
    if (!next(&answer, "file dialog")) return std::nullopt;
    return answer;
}

// The handler leaves the queue before it runs, so it may open further modals, answered by the
// entries behind it.
int ScriptedModal::runDialog(QDialog& dialog) {
    ++dialogsRun;
    std::function<int(QDialog&)> handler;
    if (!next(&handler, "dialog")) return QDialog::Rejected;
    return handler(dialog);
}

}  // namespace vopralis
