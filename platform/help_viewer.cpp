/*
 * Shows the application's help file in a single window that is created on first use and then used
 * again. ShowHelpContents passes the stored file name to showContents, which loads the page or
 * puts a message in its place, and then brings the window to the front.
 */
#include "platform/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vopralis {

namespace {

QString g_helpFile;
// Becomes null by itself when the window is destroyed, for example along with its owner, so the
// next request creates a new one.
QPointer<HelpWindow> g_window;

}  // namespace

QString ApplicationHelpFile() { return g_helpFile; }

void SetApplicationHelpFile(const QString& fileName) { g_helpFile = fileName; }

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка — Редактор тестов"));
    // Reading help must never keep the program alive once the editor is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 560);
}

bool HelpWindow::showContents(const QString& fileName) {
    const QString shownName = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    // isFile() also turns away a folder.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        report(QStringLiteral("Файл справки не найден:\n%1").arg(shownName));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Не удалось открыть файл справки:\n%1\n%2")
                   .arg(shownName, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(QStringLiteral("Не удалось прочитать файл справки:\n%1\n%2")
                   .arg(shownName, file.errorString()));
        return false;
    }
    if (bytes.trimmed().isEmpty()) {
        report(QStringLiteral("Файл справки пуст:\n%1").arg(shownName));
        return false;
    }
    m_problem.clear();
    // Relative images and links are looked up beside the help file; the path must be set before
    // the page loads them.
    m_browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    // The encoding is taken from the page's byte order mark or its meta tag, and is UTF-8 when
    // neither names one.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    m_browser->setHtml(decoder.decode(bytes));
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->verticalScrollBar()->setValue(0);
    return true;
}

// The message replaces the page in the browser, so an earlier help text does not stay under a
// failed request.
void HelpWindow::report(const QString& problem) {
    m_problem = problem;
    m_browser->setPlainText(problem);
}

bool ShowHelpContents(QWidget* owner) {
    // The owner counts only when the window is created; later calls with another owner reuse the
    // same window.
    if (!g_window) g_window = new HelpWindow(owner ? owner->window() : nullptr);
    const bool shown = g_window->showContents(g_helpFile);
    // The window is shown after a failure too, since that is where the user reads the reason.
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return shown;
}

HelpWindow* CurrentHelpWindow() { return g_window; }

}  // namespace vopralis
