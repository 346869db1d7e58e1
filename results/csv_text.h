#pragma once
// CSV that Russian spreadsheet programs open as is: UTF-8 with a byte order mark, fields
// separated by semicolons, lines ending in CR LF, fields quoted by the rules of RFC 4180.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vopralis {

// One field as it is written: a text a spreadsheet would take for a formula (beginning with
// =, +, -, @, a tab or CR) gets a leading apostrophe, which such programs show as text; a
// field holding a semicolon, a quote or a line break is quoted, its quotes doubled.
QString CsvField(const QString& text);

// The whole file: the byte order mark, then every row.
QByteArray CsvDocument(const QList<QStringList>& rows);

}  // namespace vopralis
