#pragma once

#include <QByteArray>
#include <QImage>

#include "pictures/metafile_to_svg.h"
#include "pictures/picture_format.h"

namespace vopralis {

// Draws the converter's SVG at its natural size (at most kMaxMetafileSide on the long side)
// on a transparent background; null when it is not a picture with a size.
QImage RenderSvgPicture(const QByteArray& svg);

}  // namespace vopralis
