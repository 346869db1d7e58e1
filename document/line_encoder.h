#pragma once

#include <QByteArray>

#include "document/file_variant.h"

namespace vopralis {

// The bytes of one line of a test file (without its CR LF) for a text, such that reading
// the file gives the same line back and the seven-line record stays intact:
// - each line break of the text (CR LF, CR or LF) becomes one space;
// - plain variant: byte 26, which would end the file on reading, becomes a space;
// - scrambled variant: the text is scrambled, and a byte that would scramble to 10, 13 or
//   26 at its position (only control bytes can) is taken as a space instead.
QByteArray EncodeTestLine(const QByteArray& text, TestFileVariant variant);

}  // namespace vopralis
