#pragma once

// Who owns a file and who may write where, as far as saving a file needs it: a replacement
// takes over the old file's owner, group and permissions, and a folder closed for writing is
// told apart from other failures.

#include <QFileDevice>
#include <QString>
#include <optional>

namespace vopralis {

// A regular file's owner, group and permission bits, as the system numbers them.
struct FileOwnership {
    uint owner = 0;
    uint group = 0;
    uint mode = 0;
};

// The ownership of the regular file fileName; none for a missing file or one that is no
// regular file (a folder, a FIFO, a device).
std::optional<FileOwnership> OwnershipOf(const QString& fileName);

// What a handing over kept; the group's names are set when the group was not kept.
struct OwnershipHandOver {
    bool ownerKept = true;
    bool groupKept = true;
    bool modeKept = true;
    QString oldGroupName;  // the group's name, else its number
    QString newGroupName;
};

// Gives the open `file` the owner (when this process runs as root, the one user who may give
// a file away), the group and the permissions of `old`, the group first, since a change of
// group clears the set-group bit. A file whose state cannot be read keeps what it has, and
// the handing over counts as done.
OwnershipHandOver HandOverOwnership(QFileDevice& file, const FileOwnership& old);

// Whether the system refuses to let this process write into `folder` (no permission); false
// also when it cannot tell.
bool FolderRefusesWriting(const QString& folder);

}  // namespace vopralis
