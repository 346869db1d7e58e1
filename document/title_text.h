#pragma once

#include <QString>

namespace vopralis {

// The test's name shown as its title: the file's name without its folder and without its
// last four characters (the dot and a three-letter extension). Characters are counted as
// the user sees them, so a letter made of several code units counts once.
QString TestNameFromPath(const QString& path);

// The title field's text: a name longer than 25 characters is cut to its first 25 and a
// full stop.
QString TitleFromTestName(const QString& testName);

}  // namespace vopralis
