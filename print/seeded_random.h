#pragma once

#include <QList>
#include <cstdint>
#include <utility>

namespace vopralis {

// SplitMix64 (Steele, Lea and Flood, 2014), written out here so that a seed gives the same
// numbers with every compiler and standard library: the standard engines' distributions and
// std::shuffle are free to differ between libraries. From state 0 the first outputs are
// 0xE220A8397B1DCDAF, 0x6E789E6AA1B965F4, 0x06C45D188009454F.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();
    // A number in 0..bound-1, every one equally likely (draws above the last whole multiple of
    // bound are thrown away and drawn again). bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);

    // Fisher-Yates from the last place down: place i takes the item at below(i + 1).
    template <typename T>
    void shuffle(QList<T>& items) {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            std::swap(items[i],
                      items[static_cast<qsizetype>(below(static_cast<std::uint64_t>(i) + 1))]);
    }

private:
    std::uint64_t m_state;
};

}  // namespace vopralis
