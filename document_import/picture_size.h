#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

namespace vopralis {

// A picture of more pixels than this is not taken from a document: decoded, it would hold
// hundreds of megabytes.
inline constexpr qint64 MaxDocumentPicturePixels = 30'000'000;

// The size of a PNG, JPEG, GIF or BMP picture by its header, without decoding it; nothing for
// another kind or a header that ends early.
std::optional<QSize> PictureSizeByHeader(const QByteArray& bytes);

}  // namespace vopralis
