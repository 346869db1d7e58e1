#pragma once

namespace vopralis {

// The base layout is drawn for a screen of 900 x 705 pixels.
inline constexpr int BaseScreenWidth = 900;
inline constexpr int BaseScreenHeight = 705;

// ScaleX = width / 900 and ScaleY = (height - 30) / 675, each the correctly rounded quotient.
double ScaleXFor(int screenWidth);
double ScaleYFor(int screenHeight);

// base x factor, taken exactly (not first rounded to a double) and rounded to the nearest
// integer, exact halves to the even neighbour. Exact by construction on every compiler: the
// factor is split into its 53-bit integer mantissa and exponent and the product is formed
// and rounded in 64-bit integer arithmetic.
int ScaleValue(int base, double factor);

}  // namespace vopralis
