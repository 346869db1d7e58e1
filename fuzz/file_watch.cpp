#include "fuzz/file_watch.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace vopralis {

namespace {

bool g_armed = false;
char g_refused[4096] = {};

// Fonts are found and read on first use, image plugins loaded: none of it is the picture's.
bool isSystemPath(const char* path) {
    if (!path) return true;
    for (const char* prefix : {"/usr/", "/lib/", "/lib64/", "/etc/fonts/", "/var/cache/fontconfig/",
                               "/proc/", "/sys/", "/dev/null", "/dev/urandom"})
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) return true;
    // fontconfig's cache of the user.
    return std::strstr(path, "/.cache/fontconfig") != nullptr ||
           std::strstr(path, "/.config/fontconfig") != nullptr;
}

// True when the open may go on; otherwise the path is kept and errno set.
bool allowed(const char* path) {
    if (!g_armed || isSystemPath(path)) return true;
    if (g_refused[0] == 0) std::strncpy(g_refused, path, sizeof g_refused - 1);
    errno = EACCES;
    return false;
}

mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(arguments, int)) : 0;
}

// The C library's own function `symbol` for a path, or -1 when the watch refuses the path.
int openPath(const char* symbol, const char* path, int flags, mode_t mode) {
    if (!allowed(path)) return -1;
    using Open = int (*)(const char*, int, ...);
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, symbol))(path, flags, mode);
}

int openPathAt(const char* symbol, int folder, const char* path, int flags, mode_t mode) {
    if (!allowed(path)) return -1;
    using OpenAt = int (*)(int, const char*, int, ...);
    return reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, symbol))(folder, path, flags, mode);
}

}  // namespace

FileWatch::FileWatch() {
    g_refused[0] = 0;
    g_armed = true;
}

FileWatch::~FileWatch() { g_armed = false; }

QByteArray FileWatch::refusedPath() { return QByteArray(g_refused); }

bool FileWatchWorks() {
    const QString path = QDir::temp().filePath(QStringLiteral("vopralis-file-watch-check"));
    QFile file(path);
    QByteArray refused;
    {
        FileWatch watch;
        file.open(QIODevice::WriteOnly);
        refused = FileWatch::refusedPath();
    }
    const bool works = !file.isOpen() && refused == QFile::encodeName(path);
    file.close();
    return works;
}

}  // namespace vopralis

// The C library's open functions, through the watch.
extern "C" {

#define VOPRALIS_MODE_OF(flags)                             \
    va_list arguments;                                      \
    va_start(arguments, flags);                             \
    const mode_t mode = vopralis::modeOf(flags, arguments); \
    va_end(arguments)

int open(const char* path, int flags, ...) {
    VOPRALIS_MODE_OF(flags);
    return vopralis::openPath("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    VOPRALIS_MODE_OF(flags);
    return vopralis::openPath("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    VOPRALIS_MODE_OF(flags);
    return vopralis::openPathAt("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    VOPRALIS_MODE_OF(flags);
    return vopralis::openPathAt("openat64", folder, path, flags, mode);
}

}  // extern "C"
