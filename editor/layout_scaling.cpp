#include "editor/layout_scaling.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vopralis {

double ScaleXFor(int screenWidth) { return static_cast<double>(screenWidth) / BaseScreenWidth; }

double ScaleYFor(int screenHeight) {
    return static_cast<double>(screenHeight - 30) / (BaseScreenHeight - 30);
}

int ScaleValue(int base, double factor) {
    if (base == 0 || factor == 0.0 || !std::isfinite(factor)) return 0;
    const bool negative = (base < 0) != (factor < 0);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(factor), &exponent);            // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // < 2^53
    const auto magnitude = static_cast<std::uint64_t>(std::abs(base));
    // The base values of a layout are far below 2^11, so the product stays below 2^64.
    const std::uint64_t product = magnitude * mantissa;  // exact value = product * 2^(e-53)
    const int shift = 53 - exponent;
    std::uint64_t rounded;
    if (shift <= 0) {
        rounded = product << -shift;
    } else if (shift >= 64) {
        rounded = 0;  // below a half: the factor is tiny
    } else {
        const std::uint64_t whole = product >> shift;
        const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        rounded = whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
    }
    const auto value = static_cast<int>(rounded);
    return negative ? -value : value;
}

}  // namespace vopralis
