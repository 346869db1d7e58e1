/*
 * Carries a file's owner, group and mode over to its replacement. OwnershipOf reads them by name,
 * so it must run while the old file still has that name; HandOverOwnership then applies them to
 * the open descriptor. A refused change is noted in the result and the remaining steps still run.
 */
#include "core/file_permissions.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace vopralis {

namespace {

// Reentrant: recovery copies are saved on a thread of their own.
QString groupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    if (getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

}  // namespace

std::optional<FileOwnership> OwnershipOf(const QString& fileName) {
    struct stat info {};
    if (stat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileOwnership{info.st_uid, info.st_gid, info.st_mode};
}

OwnershipHandOver HandOverOwnership(QFileDevice& file, const FileOwnership& old) {
    const int fd = file.handle();
    struct stat now {};
    if (fstat(fd, &now) != 0) return {};
    OwnershipHandOver result;
    // An id of -1 leaves that id as it is, so a refused owner does not cost the group.
    if (geteuid() == 0 && now.st_uid != old.owner && fchown(fd, old.owner, -1) != 0)
        result.ownerKept = false;
    result.groupKept = now.st_gid == old.group || fchown(fd, -1, old.group) == 0;
    // A change of group clears the set-group bit; the permissions go on last.
    result.modeKept = fchmod(fd, old.mode & 07777) == 0;
    if (!result.groupKept) {
        result.oldGroupName = groupName(old.group);
        // The state read before the refused fchown still holds the group that the file keeps.
        result.newGroupName = groupName(now.st_gid);
    }
    return result;
}

bool FolderRefusesWriting(const QString& folder) {
    // A missing folder (ENOENT) or a read-only disk (EROFS) is no refusal here.
    return access(QFile::encodeName(folder).constData(), W_OK) != 0 && errno == EACCES;
}

}  // namespace vopralis
