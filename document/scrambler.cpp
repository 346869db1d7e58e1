#include "scrambler.h"

namespace vopralis {

namespace {

// 96 bytes = 16 periods of the offsets and a multiple of every vector width, so the loop
// over one block is a plain element-wise add that the compiler vectorises.
constexpr qsizetype BlockSize = 96;
using OffsetBlock = std::array<unsigned char, BlockSize>;

constexpr OffsetBlock makeBlock(bool inverse) {
    OffsetBlock block{};
    for (qsizetype i = 0; i < BlockSize; ++i) {
        const unsigned k = ScrambleOffsetAt(i);
        block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(inverse ? 256 - k : k);
    }
    return block;
}

constexpr OffsetBlock CodBlock = makeBlock(false);
constexpr OffsetBlock DecodBlock = makeBlock(true);

void shift(const char* in, char* out, qsizetype n, const OffsetBlock& block) {
    auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    qsizetype done = 0;
    for (; n - done >= BlockSize; done += BlockSize) {
        for (qsizetype i = 0; i < BlockSize; ++i)
            dst[done + i] = static_cast<unsigned char>(src[done + i] + block[i]);
    }
    for (qsizetype i = 0; done + i < n; ++i)
        dst[done + i] = static_cast<unsigned char>(src[done + i] + block[i]);
}

QByteArray shifted(QByteArrayView line, const OffsetBlock& block) {
    QByteArray out(line.size(), Qt::Uninitialized);
    shift(line.data(), out.data(), line.size(), block);
    return out;
}

}  // namespace

QByteArray Cod(QByteArrayView line) { return shifted(line, CodBlock); }

QByteArray Decod(QByteArrayView line) { return shifted(line, DecodBlock); }

void CodInPlace(QByteArray& line) {
    char* bytes = line.data();
    shift(bytes, bytes, line.size(), CodBlock);
}

void DecodInPlace(QByteArray& line) {
    char* bytes = line.data();
    shift(bytes, bytes, line.size(), DecodBlock);
}

}  // namespace vopralis
