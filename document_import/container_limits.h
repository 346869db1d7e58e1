#pragma once

#include <QtGlobal>

namespace vopralis {

// The most a document's text (its main XML entry) and one of its pictures may inflate to.
inline constexpr qint64 MaxDocumentXmlBytes = 64LL * 1024 * 1024;
inline constexpr qint64 MaxDocumentPictureBytes = 32LL * 1024 * 1024;

}  // namespace vopralis
