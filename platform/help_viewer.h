#pragma once

// Our help layer in place of the system's help program: the application's help file and the
// program's own help window. The help file is HTML (whatever its name) and begins with its
// contents, so the contents topic is the top of the page.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vopralis {

// The application's help file: empty until the help command first sets it.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& fileName);

// A non-modal top-level window that shows one help file.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner = nullptr);

    // Reads the file afresh and shows it at its contents. A missing, unreadable or empty
    // file is reported in the window itself, and false is returned.
    bool showContents(const QString& fileName);

    QTextBrowser* browser() const { return m_browser; }
    // What the window reports in place of the help file; empty while a file is shown.
    QString problem() const { return m_problem; }

private:
    void report(const QString& problem);

    QTextBrowser* m_browser = nullptr;
    QString m_problem;
};

// The help command at the contents topic: shows the application's help file in the one help
// window, made on first use as a window of owner's window and raised on every later use.
// False when the file could not be shown; the window says why.
bool ShowHelpContents(QWidget* owner);

// The help window; nullptr before the first use and after its owner is gone.
HelpWindow* CurrentHelpWindow();

}  // namespace vopralis
