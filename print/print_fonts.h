#pragma once

#include <QFont>
#include <QString>

namespace vopralis {

// The printed pages' fonts: Liberation Serif (regular and bold, from Debian's
// fonts-liberation2), built into the program and added to the application's fonts on first
// use, so that every machine lays out and embeds the same glyphs. An empty family when the
// fonts could not be added; Qt then falls back to a system font.
QString PrintFontFamily();

// The family at a size in points, bold or not.
QFont PrintFont(double pointSize, bool bold = false);

}  // namespace vopralis
