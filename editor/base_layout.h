/*
 * Holds the editor's control positions at unit scale as compile-time constants. The answer boxes
 * are not listed one by one: AnswerBoxBase() derives them from the first box and a fixed step.
 */
#pragma once

#include <QString>
#include <array>

#include "document/edited_document.h"

namespace vopralis {

// One control of the base layout: pixels at ScaleX = ScaleY = 1, font size in points.
struct BaseGeometry {
    int left;
    int top;
    int width;
    int height;
    int fontSize;
};

namespace base {
inline constexpr BaseGeometry Image1{544, 32, 337, 249, 0};
inline constexpr BaseGeometry Label2{0, 112, 217, 25, 14};
inline constexpr BaseGeometry Label1{0, 80, 249, 25, 14};
inline constexpr BaseGeometry LbNumAns{8, 584, 65, 33, 10};
inline constexpr BaseGeometry LbTime{122, 592, 50, 24, 10};
inline constexpr BaseGeometry LbBall4{248, 592, 50, 24, 10};
inline constexpr BaseGeometry LbBall3{376, 592, 50, 24, 10};
inline constexpr BaseGeometry LbBall2{528, 592, 50, 24, 10};
inline constexpr BaseGeometry RadioGroup1{0, 335, 45, 249, 14};
inline constexpr BaseGeometry EdNumAns{72, 592, 40, 24, 10};
inline constexpr BaseGeometry EdTime{176, 592, 40, 24, 10};
inline constexpr BaseGeometry EdBall4{304, 592, 40, 24, 10};
inline constexpr BaseGeometry EdBall3{432, 592, 40, 24, 10};
inline constexpr BaseGeometry EdBall2{584, 592, 40, 24, 10};
inline constexpr BaseGeometry StText{8, 144, 529, 193, 12};
inline constexpr BaseGeometry Label6{0, 48, 393, 41, 16};
inline constexpr BaseGeometry StText1{48, 344, 817, 42, 12};
// With boxes 42 high this leaves a gap of 6 pixels. The fifth box ends at 344 + 4 * 48 + 42 = 578,
// just above the bottom row, which starts at 584, so a larger step or height can run into it.
inline constexpr int AnswerBoxSpacing = 48;  // between the tops of two answer boxes
inline constexpr int ToolBarHeight = 41;
inline constexpr int ClientWidth = 892;
inline constexpr int ClientHeight = 621;
}  // namespace base

// Only the top depends on k: k = 3 gives 344 + 2 * 48 = 440. The range is not checked, and k = 0
// would give 296, inside StText.
inline constexpr BaseGeometry AnswerBoxBase(int k) {  // k = 1..5
    return {base::StText1.left, base::StText1.top + (k - 1) * base::AnswerBoxSpacing,
            base::StText1.width, base::StText1.height, base::StText1.fontSize};
}

}  // namespace vopralis
