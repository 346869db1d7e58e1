#pragma once

// The line scrambler of the scrambled test file: byte i of a line is shifted by one of six
// fixed offsets, position 1 by K1, ..., position 6 by K6, position 7 by K1 again. Every line
// starts again at K1. Each offset lies in 1..10, so no byte from 32 to 255 scrambles to a
// line end (10, 13) or the end-of-file byte (26): ordinary text stays one line.

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace vopralis {

// K1..K6. Fixed by the file format: changing them makes every scrambled test unreadable.
inline constexpr std::array<std::uint8_t, 6> ScrambleOffsets = {5, 2, 9, 4, 7, 3};

// The scrambled line, of the same length.
QByteArray Cod(QByteArrayView line);
// The plain line, of the same length; Decod(Cod(x)) == x for every line.
QByteArray Decod(QByteArrayView line);

// The same, in place, for callers that already own the bytes.
void CodInPlace(QByteArray& line);
void DecodInPlace(QByteArray& line);

// The offset applied to the byte at 0-based index i of a line.
constexpr std::uint8_t ScrambleOffsetAt(qsizetype i) {
    return ScrambleOffsets[static_cast<std::size_t>(i % 6)];
}

}  // namespace vopralis
