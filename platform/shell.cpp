#include "platform/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vopralis {

namespace {

constexpr int kQueryTimeoutMs = 3000;

// Whether the desktop names a program for the link's scheme. QDesktopServices reports
// success as soon as it has started xdg-open, also when nothing then handles the link.
// Unknown (no xdg-mime, no answer) counts as yes: the desktop is left to try.
bool desktopHasProgramFor(const QUrl& url) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return true;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + url.scheme()});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

class DesktopShellDriver final : public ShellDriver {
public:
    bool openUrl(const QUrl& url) override {
        return desktopHasProgramFor(url) && QDesktopServices::openUrl(url);
    }
};

ShellDriver* g_driver = nullptr;

}  // namespace

ShellDriver& RealShellDriver() {
    static DesktopShellDriver driver;
    return driver;
}

void SetShellDriver(ShellDriver* driver) { g_driver = driver; }

bool OpenUrl(const QUrl& url) { return (g_driver ? *g_driver : RealShellDriver()).openUrl(url); }

}  // namespace vopralis
