#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vopralis {

RegularFileOpening OpenRegularFile(const QString& fileName, qint64 maxBytes, QFile& file) {
    using Outcome = RegularFileOpening::Outcome;
    const int fd = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        QFile probe(fileName);
        probe.open(QIODevice::ReadOnly);  // for the system's own words on why
        return {Outcome::CannotOpen, 0, probe.errorString()};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return {Outcome::NotRegular, 0, {}};
    }
    if (info.st_size > maxBytes) {
        close(fd);
        return {Outcome::TooLarge, qint64(info.st_size), {}};
    }
    // A regular file is read as any file is, waiting for the disk.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return {Outcome::CannotOpen, 0, file.errorString()};
    }
    return {Outcome::Opened, qint64(info.st_size), {}};
}

}  // namespace vopralis
