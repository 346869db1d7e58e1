#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace vopralis {

namespace {

class DesktopShellDriver final : public ShellDriver {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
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
