#pragma once

#include <QByteArray>
#include <optional>

namespace vopralis {

// Qt's XML reader checks every attribute of an element against the others, so an element of
// a hundred thousand attributes costs it many seconds. This one pass over the markup finds
// the first start tag with more than maxAttributes of them, before the reader is given it.
// The 1-based line of its '<', or nothing when every element has at most maxAttributes.
// Reads UTF-8 and the 8-bit encodings, and UTF-16 told by its byte-order mark or its first '<'.
std::optional<qint64> LineOfCrowdedElement(const QByteArray& bytes, int maxAttributes);

// Qt's XML reader keeps every element left open, so millions of unclosed ones cost it
// gigabytes. The same pass finds the first start tag that leaves more than maxDepth elements
// open: its line, or nothing when none does.
std::optional<qint64> LineOfDeepElement(const QByteArray& bytes, int maxDepth);

}  // namespace vopralis
