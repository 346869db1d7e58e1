// The editor started as the program starts it (RunProgram), with a stand-in for the user at
// its message boxes: each box is told on stdout ("message CAPTION: TEXT", line breaks as
// "\n") and answered in the order of the answers named on the command line ("yes", "no").
// Once the window is shown and its start is over it tells "ready" and takes commands on stdin:
//   title TEXT   types TEXT into the title field     type TEXT   ... into the question box
//   copy         writes a recovery copy now ("copied" when it is written)
//   save PATH    writes the test as the window holds it to PATH ("saved title=T modified=0|1")
//   quit         closes the window as the user would

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <deque>

#include "app/startup.h"
#include "document/file_writer.h"
#include "editor/form.h"
#include "editor/recovery_writer.h"
#include "editor_page.h"
#include "platform/modal.h"
#include "platform/widgets/plain_text_box.h"
#include "typing.h"

using namespace vopralis;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class TellingModal final : public ModalDriver {
public:
    explicit TellingModal(std::deque<MessageAnswer> answers) : m_answers(std::move(answers)) {
        SetModalDriver(this);
    }
    ~TellingModal() override { SetModalDriver(nullptr); }

    MessageAnswer message(QWidget*, const MessageRequest& request) override {
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        say(QStringLiteral("message %1: %2").arg(request.caption, text));
        if (m_answers.empty()) {
            say(QStringLiteral("unscripted"));
            return MessageAnswer::Cancel;
        }
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    std::optional<FileDialogAnswer> fileDialog(QWidget*, const FileDialogRequest&) override {
        say(QStringLiteral("unscripted file dialog"));
        return std::nullopt;
    }
    int runDialog(QDialog&) override {
        say(QStringLiteral("unscripted dialog"));
        return 0;
    }

private:
    std::deque<MessageAnswer> m_answers;
};

// The commands on stdin, for the window once it is shown; they go with the window.
class Commands : public QObject {
public:
    explicit Commands(TTestForm& form)
        : QObject(&form), m_page(form), m_input(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&m_input, &QSocketNotifier::activated, this, &Commands::readInput);
    }

private:
    void readInput() {
        char buffer[4096];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending.append(buffer, size);
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            run(QString::fromUtf8(m_pending.left(end)));
            m_pending.remove(0, end + 1);
        }
    }

    void run(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == QStringLiteral("title") || command == QStringLiteral("type")) {
            QWidget* box = command == QStringLiteral("title") ? static_cast<QWidget*>(m_page.Label6)
                                                              : m_page.StText;
            box->setFocus();
            TypeText(box, argument);
        } else if (command == QStringLiteral("copy")) {
            m_page.keepRecoveryCopy();
            m_page.recoveryWriter()->waitForDone();
            say(QStringLiteral("copied"));
        } else if (command == QStringLiteral("save")) {
            const EditSession& session = m_page.form.session();
            TestDocument snapshot = session.snapshot();
            QString error;
            if (!WriteTestFile(snapshot, argument, &error)) say(QStringLiteral("failed ") + error);
            say(QStringLiteral("saved title=%1 modified=%2")
                    .arg(session.title())
                    .arg(int(session.isModified())));
        } else if (command == QStringLiteral("quit")) {
            m_page.form.close();
        }
    }

    testing::EditorPage m_page;
    QSocketNotifier m_input;
    QByteArray m_pending;
};

// The window is made inside RunProgram; the commands attach to it once it has been painted
// and what its first paint began is over: two turns of the loop, so that what others queued
// at the same paint comes first.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* form = qobject_cast<TTestForm*>(watched);
        if (!form || event->type() != QEvent::Paint) return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, form, [form] {
            QTimer::singleShot(0, form, [form] {
                new Commands(*form);
                say(QStringLiteral("ready"));
            });
        });
        return false;
    }
};

std::deque<MessageAnswer> answersNamed(const QStringList& names) {
    std::deque<MessageAnswer> answers;
    for (const QString& name : names)
        answers.push_back(name == QStringLiteral("yes") ? MessageAnswer::Yes : MessageAnswer::No);
    return answers;
}

}  // namespace

int main(int argc, char** argv) {
    UseRussianLocale();
    QApplication app(argc, argv);
    TellingModal modal(answersNamed(app.arguments().mid(1)));
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    return RunProgram(app);
}
