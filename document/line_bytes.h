#pragma once

#include <QtGlobal>

namespace vopralis {

// The bytes that a reader of a test file takes as a line end or a file end: LF, CR and 26
// (Ctrl-Z).
constexpr char LineFeed = 10;
constexpr char CarriageReturn = 13;
constexpr char EndOfFile = 26;

constexpr bool IsLineByte(char c) { return c == LineFeed || c == CarriageReturn || c == EndOfFile; }

// The first line byte in [p, end), or end when there is none. Long stretches of text are
// scanned 64 bytes at a time.
const char* FindLineByte(const char* p, const char* end);

}  // namespace vopralis
