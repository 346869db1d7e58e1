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

// Byte i becomes (byte + offset) modulo 256; the unsigned vector add wraps the same way.
void shiftInPlace(char* bytes, qsizetype n, const OffsetBlock& block) {
    qsizetype done = 0;
    for (; n - done >= BlockSize; done += BlockSize) {
        for (int v = 0; v < VectorsPerBlock; ++v) {
            Bytes16 x;
            std::memcpy(&x, bytes + done + v * VectorSize, VectorSize);
            x += block.vectors[v];
            std::memcpy(bytes + done + v * VectorSize, &x, VectorSize);
        }
    }
    for (qsizetype i = 0; done + i < n; ++i)
        bytes[done + i] =
            static_cast<char>(static_cast<unsigned char>(bytes[done + i]) + block.bytes[i]);
}

}  // namespace

QByteArray Cod(QByteArrayView line) {
    QByteArray out = line.toByteArray();
    CodInPlace(out);
    return out;
}

QByteArray Decod(QByteArrayView line) {
    QByteArray out = line.toByteArray();
    DecodInPlace(out);
    return out;
}

void CodInPlace(QByteArray& line) {
    if (!line.isEmpty()) shiftInPlace(line.data(), line.size(), codBlock());
}

void DecodInPlace(QByteArray& line) {
    if (!line.isEmpty()) shiftInPlace(line.data(), line.size(), decodBlock());
}

}  // namespace vopralis
