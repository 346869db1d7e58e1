#include "document/line_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vopralis {

namespace {

using Bytes16 = signed char __attribute__((vector_size(16)));
constexpr qsizetype VectorSize = 16;
constexpr qsizetype Block = 64;
// A line byte usually follows soon after another (CR LF, lone CRs, short lines): look at a
// few bytes one by one before scanning whole blocks.
constexpr qsizetype ShortScan = 16;

bool blockHasLineByte(const char* p) {
    Bytes16 hits{};
    for (qsizetype v = 0; v < Block; v += VectorSize) {
        Bytes16 x;
        std::memcpy(&x, p + v, VectorSize);
        hits |= (x == LineFeed) | (x == CarriageReturn) | (x == EndOfFile);
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace

const char* FindLineByte(const char* p, const char* end) {
    for (const char* stop = p + std::min<qsizetype>(ShortScan, end - p); p < stop; ++p) {
        if (IsLineByte(*p)) return p;
    }
    while (end - p >= Block && !blockHasLineByte(p)) p += Block;
    while (p < end && !IsLineByte(*p)) ++p;
    return p;
}

}  // namespace vopralis
