#pragma once

#include <QByteArray>

namespace vopralis {

// Watches the files a decoding opens. While armed, every open() of a path outside the
// system's own folders (libraries, fonts and their caches, /proc) is refused, so a picture
// can neither read a teacher's file nor wait on a FIFO, and the first such path is kept for
// the target to report. Works by taking the place of the C library's open functions in the
// fuzz target; the child process of RunInChild inherits it.
class FileWatch {
public:
    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // The first path refused while this watch was armed; empty when none was.
    static QByteArray refusedPath();
};

// Whether the watch refuses a file it should (a file in the temporary folder); the targets
// check it once at their start, so a build where it does not work cannot pass unnoticed.
bool FileWatchWorks();

}  // namespace vopralis
