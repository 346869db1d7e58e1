#pragma once

// The system's reasons for a failed open, create or write, in Russian. Qt translates only a
// few of them and otherwise hands on the C library's text, which is English where the system
// has no Russian locale; and a write that fails inside Qt's buffer reaches us as an "unknown
// error". One table of reasons serves both ways in.

#include <QString>
#include <optional>

namespace vopralis {

// The Russian reason for the system's error number `error` (errno) of a failed write or
// create, for the reasons a teacher can act on (a full disk, a quota, a read-only disk...);
// none for the others, whose text Qt gives.
std::optional<QString> WriteFailureReason(int error);

// The message with the system's reason at its end that Qt leaves to the C library ("Not a
// directory"), said in Russian.
QString RussianSystemReasons(QString message);

}  // namespace vopralis
