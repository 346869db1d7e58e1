#pragma once

#include <QString>

namespace vopralis {

enum class TestFileVariant { Plain, Scrambled };

// Plain when the full name's last three characters are exactly "txt" (compared byte for
// byte: "TXT" does not match), scrambled for any other name, with or without an extension.
// The same rule serves reading and writing.
TestFileVariant VariantForFileName(const QString& fileName);

}  // namespace vopralis
