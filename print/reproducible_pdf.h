#pragma once

#include <QByteArray>

namespace vopralis {

// Qt's PDF writer (Qt 6.4, PDF 1.4) puts the moment of writing into the document's
// information as "/CreationDate (D:...)", with the local time zone, and writes nothing else
// that changes between runs (no /ID, no XMP metadata). This removes that entry and moves every
// offset of the cross-reference table and "startxref" that lies behind it by the bytes taken
// out, so the file stays valid and the same test gives the same bytes in any place and time.
// False, leaving the bytes as they were, when they are not laid out as Qt writes them.
bool RemoveCreationDate(QByteArray& pdf);

}  // namespace vopralis
