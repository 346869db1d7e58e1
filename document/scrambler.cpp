#include "document/scrambler.h"

#include <cstring>

namespace vopralis {

namespace {

// 16 bytes at a time; 48 bytes are 3 vectors and 8 periods of the offsets, so one block of
// offsets serves every 48-byte stretch of a line.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
constexpr qsizetype VectorSize = 16;
constexpr qsizetype BlockSize = 48;
constexpr int VectorsPerBlock = BlockSize / VectorSize;
static_assert(VectorsPerBlock == 3);

struct OffsetBlock {
    Bytes16 vectors[VectorsPerBlock];
    unsigned char bytes[BlockSize];
};

OffsetBlock makeBlock(bool inverse) {
    OffsetBlock block{};
    for (qsizetype i = 0; i < BlockSize; ++i) {
        const unsigned k = ScrambleOffsetAt(i);
        block.bytes[i] = static_cast<unsigned char>(inverse ? 256 - k : k);
    }
    std::memcpy(block.vectors, block.bytes, BlockSize);
    return block;
}

const OffsetBlock& codBlock() {
    static const OffsetBlock block = makeBlock(false);
    return block;
}

const OffsetBlock& decodBlock() {
    static const OffsetBlock block = makeBlock(true);
    return block;
}

// Byte i of the destination becomes (source byte + offset) modulo 256; the unsigned vector
// add wraps the same way. One pass: source and destination may be the same bytes.
void shift(const char* from, char* to, qsizetype n, const OffsetBlock& block) {
    // The offsets in registers: stores through char* may alias anything, so offsets read
    // from memory inside the loop would be read again after every store.
    const Bytes16 k0 = block.vectors[0], k1 = block.vectors[1], k2 = block.vectors[2];
    qsizetype done = 0;
    for (; n - done >= BlockSize; done += BlockSize) {
        Bytes16 x0, x1, x2;
        std::memcpy(&x0, from + done, VectorSize);
        std::memcpy(&x1, from + done + VectorSize, VectorSize);
        std::memcpy(&x2, from + done + 2 * VectorSize, VectorSize);
        x0 += k0;
        x1 += k1;
        x2 += k2;
        std::memcpy(to + done, &x0, VectorSize);
        std::memcpy(to + done + VectorSize, &x1, VectorSize);
        std::memcpy(to + done + 2 * VectorSize, &x2, VectorSize);
    }
    for (qsizetype i = 0; done + i < n; ++i)
        to[done + i] =
            static_cast<char>(static_cast<unsigned char>(from[done + i]) + block.bytes[i]);
}

QByteArray shifted(QByteArrayView line, const OffsetBlock& block) {
    // Written straight from the source: no copy first and a second pass over it.
    QByteArray out(line.size(), Qt::Uninitialized);
    if (!line.isEmpty()) shift(line.data(), out.data(), line.size(), block);
    return out;
}

}  // namespace

QByteArray Cod(QByteArrayView line) { return shifted(line, codBlock()); }

QByteArray Decod(QByteArrayView line) { return shifted(line, decodBlock()); }

void CodInPlace(QByteArray& line) {
    if (!line.isEmpty()) shift(line.constData(), line.data(), line.size(), codBlock());
}

void DecodInPlace(QByteArray& line) {
    if (!line.isEmpty()) shift(line.constData(), line.data(), line.size(), decodBlock());
}

}  // namespace vopralis
