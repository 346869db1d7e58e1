/*
 * Compares the device and inode that stat reports after following links; a name it cannot read
 * matches nothing, not even itself.
 */
#include "core/file_identity.h"

#include <sys/stat.h>

#include <QFile>

namespace vopralis {

bool SameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return stat(QFile::encodeName(first).constData(), &a) == 0 &&
           stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace vopralis
