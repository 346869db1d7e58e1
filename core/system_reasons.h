#pragma once

// The system's reasons for a failed write, in Russian. Qt translates only a few of them and
// otherwise hands on the C library's text, which is English where the system has no Russian
// locale; and a write that fails inside Qt's buffer reaches us as an "unknown error".

#include <QString>
#include <optional>

namespace vopralis {

// The Russian reason for the system's error number `error` (errno) of a failed write or
// create, for the reasons a teacher can act on (a full disk, a quota, a read-only disk...);
// none for the others, whose text Qt gives.
std::optional<QString> WriteFailureReason(int error);

}  // namespace vopralis
