#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vopralis {

// The place (0-based) of the answer a key names: "а".."д", "a".."e" (and the Cyrillic "с" and
// "е" typed for the Latin ones they look like), "1".."5"; -1 for anything else.
int KeyAnswerIndex(const QString& label);

// The text after a key's heading ("Ключ:", "Ключи", "Ответы:"); nothing when the line is no
// heading of a key.
std::optional<QString> KeyHeadingRest(const QString& line);

// Reads the pairs "1-б", "2) а", "3.2" of a key's line into `key` (a question's own number:
// its answer's place). True when the line holds at least one pair and nothing else but
// commas, semicolons and spaces; then every pair is taken, otherwise none.
bool ReadKeyPairs(const QString& line, QMap<int, int>& key);

// A row of a two-column table of a key: a question's number and its answer's label.
bool ReadKeyRow(const QStringList& cells, QMap<int, int>& key);

}  // namespace vopralis
