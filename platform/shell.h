#pragma once

// Our layer in place of the system shell: opening a link (a "mailto:" address) in the
// user's own program for it. Every such request goes through the one ShellDriver installed
// here, so that a test can record the request instead of starting a mail program.

class QUrl;

namespace vopralis {

class ShellDriver {
public:
    virtual ~ShellDriver() = default;
    // True when the desktop accepted the link; false also when it names no program for the
    // link's kind (no mail program set up), so the caller can say so.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The driver that hands the link to the desktop (QDesktopServices).
ShellDriver& RealShellDriver();

// Installs a driver (nullptr restores the real one). The caller keeps ownership.
void SetShellDriver(ShellDriver* driver);

// Opens the link through the installed driver.
bool OpenUrl(const QUrl& url);

}  // namespace vopralis
