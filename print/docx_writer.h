#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "print/sheet_document.h"

namespace vopralis {

// The blocks as a DOCX file (Office Open XML, WordprocessingML): one document part with the
// paragraphs, tables and page breaks, the pictures as PNG media parts, zipped by QuaZip. The
// same blocks give the same bytes: the zip's entries carry a fixed date. Nothing, with *error
// in Russian, when the zip could not be written.
std::optional<QByteArray> DocxBytes(const QList<DocumentBlock>& blocks, const QString& title,
                                    QString* error);

}  // namespace vopralis
