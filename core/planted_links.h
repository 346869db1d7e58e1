#pragma once

// Links that another user may have planted where a file is to be written. A save replaces
// the file a link points to, without the kernel ever opening the link itself, so the
// protection that the kernel gives links in shared folders (fs.protected_symlinks) does not
// apply to it: the writers ask here first and follow a link only where the kernel would.

#include <QString>
#include <optional>

namespace vopralis {

struct PlantedLink {
    QString link;    // the link's path
    QString owner;   // its owner's name, else the number
    QString folder;  // the shared folder it lies in
};

// The first link on the way to `path` that the kernel's rule would not follow: a link in a
// folder that everyone may write into and that is sticky (/tmp, a shared class folder),
// owned neither by this process's user nor by the folder's owner. None when every link on
// the way may be followed, or when the path does not exist (yet).
std::optional<PlantedLink> PlantedLinkOnTheWay(const QString& path);

// Why nothing is written through `link`, in Russian, for the end of a message.
QString PlantedLinkReason(const PlantedLink& link);

}  // namespace vopralis
