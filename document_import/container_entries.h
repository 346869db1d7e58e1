#pragma once

#include <QString>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

#include "document_import/document_content.h"
#include "document_import/zip_container.h"

namespace vopralis {

// Reads the XML entry `name` of the container token by token through NextDocumentToken,
// handing each token to `token`. False, with a Russian message in *error, when the entry is
// missing (unless `optional`), too large, refused or broken.
bool ReadXmlEntry(ZipContainer& zip, const QString& name, bool optional, QString* error,
                  const std::function<void(QXmlStreamReader&)>& token);

// Reads the pictures that the paragraphs name into content.pictures; one that is too large or
// damaged gets its reason in content.pictureProblems.
void ReadNamedPictures(ZipContainer& zip, DocumentContent& content);

}  // namespace vopralis
