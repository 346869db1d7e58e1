#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "document/edited_document.h"

namespace vopralis {

// The header line of a test file: AskCount, TestTime, Grade5Percent, Grade4Percent and
// Grade3Percent, in decimal, one space between each two.

// Reads a plain (already unscrambled) header line. Trailing spaces are ignored; every other
// space closes a field, so a leading space or two spaces in a row give an empty field. There
// must be exactly five fields, each a whole number of the signed 32-bit range (StrToInt);
// the 8-bit settings keep the low 8 bits. Otherwise gives nothing and a Russian message
// saying what is wrong in *error.
std::optional<TestSettings> ParseTestHeader(QByteArrayView line, QString* error);

// The plain header line: the 8-bit settings unsigned (0..255), TestTime signed.
QByteArray FormatTestHeader(const TestSettings& settings);

}  // namespace vopralis
