#pragma once

// The program's icon as drawn: a sheet with a ticked answer. Drawn at build time into the
// pictures that the program carries (Qt GUI only, so the build tool needs no window).

#include <QImage>
#include <array>

namespace vopralis::glyphs {

// The sizes the program carries: those a window manager asks for.
inline constexpr std::array<int, 4> ProgramIconSizes = {16, 32, 48, 64};

QImage ProgramIconImage(int size);

}  // namespace vopralis::glyphs
