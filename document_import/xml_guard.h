#pragma once

#include <QString>
#include <QXmlStreamReader>

namespace vopralis {

// Reads the next token of a document's XML and refuses what no word processor writes there:
// a DTD, whose entities could expand a few bytes into gigabytes. Returns false at the end,
// on a DTD (with its message in *error) and on broken XML (its message too).
bool NextDocumentToken(QXmlStreamReader& xml, const QString& entry, QString* error);

}  // namespace vopralis
