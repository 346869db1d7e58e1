#pragma once

// Icons that the program draws itself, sharp on a screen of any device pixel ratio: a screen
// of ratio 1 gets the icon exactly as a plain QIcon of its pixels shows it; a screen of a
// higher ratio gets it drawn anew for its own pixels, never a 1x picture scaled up.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <functional>

namespace vopralis {

// Draws the icon for a screen of ratio `scale` into at most `pixels` device pixels (the
// pixels of the logical size asked for).
using DrawIconAtScale = std::function<QPixmap(QSize pixels, qreal scale)>;

// `base` serves the ratio 1, as it would alone (the disabled look and any fitting to a
// smaller size included); `draw` serves every higher ratio, once a size.
QIcon DrawnIcon(const QIcon& base, DrawIconAtScale draw);

}  // namespace vopralis
