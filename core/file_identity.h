#pragma once

#include <QString>

namespace vopralis {

// Whether the two names name one existing file, by the file itself (its device and number),
// so that a link or a second hard link counts as the same file.
bool SameFile(const QString& first, const QString& second);

}  // namespace vopralis
