#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/pictures/child_process.h"
#include "platform/pictures/metafile_to_svg.h"
#include "platform/pictures/picture_format.h"

namespace vopralis {

// Draws a metafile at its natural size (at most kMaxMetafileSide on the long side) on a
// transparent background, converted and drawn in a forked child under limits and handed
// back as a picture message, so that a file that crashes or hangs the converter or the SVG
// renderer is just a failure: a null image. The program itself uses the picture helper
// (picture_loader.h); this is the same work for the fuzz targets.
QImage LoadMetafile(MetafileKind kind, const QByteArray& data, const ChildLimits& limits = {});

// Draws the converter's SVG; null when it is not a picture with a size.
QImage RenderSvgPicture(const QByteArray& svg);

}  // namespace vopralis
