#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/pictures/child_process.h"
#include "platform/pictures/metafile_to_svg.h"

namespace vopralis {

// The longest side of a drawn metafile; the picture box stretches it anyway.
constexpr int kMaxMetafileSide = 2048;

// Draws a metafile at its natural size (at most kMaxMetafileSide on the long side) on a
// transparent background. The conversion to SVG runs in a child process under limits, so a
// file that crashes or hangs the converter is just a failure: a null image.
QImage LoadMetafile(MetafileKind kind, const QByteArray& data, const ChildLimits& limits = {});

// The program's side of LoadMetafile: draws the converter's SVG; null when it is not a
// picture with a size.
QImage RenderSvgPicture(const QByteArray& svg);

}  // namespace vopralis
