#pragma once

#include <QByteArray>

namespace vopralis {

// Whether an SVG picture from an exchange file is drawn from its own bytes alone: well-formed
// XML with no document type (so no entity), no processing instruction, no <image> (which Qt
// SVG fills from a file or a nested picture), no script or foreign content, and every
// reference (href, url(...)) to an element of the same document. Anything else is refused
// before Qt SVG sees it, so no picture reads another file, waits on a FIFO or sends a
// teacher's file out inside a later export.
bool IsSelfContainedSvg(const QByteArray& svg);

}  // namespace vopralis
