#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace vopralis {

// The platform's string-to-integer conversion: a whole number in the signed 32-bit range,
// decimal digits with an optional leading "+" or "-", or hexadecimal digits (either case)
// after "$", "x" or "0x" (the sign, if any, comes first). Anything else, an empty text or a
// number out of range gives nothing.
std::optional<std::int32_t> StrToInt(QByteArrayView text);
std::optional<std::int32_t> StrToInt(QStringView text);

// The message of the conversion error for a text that is not a whole number.
QString InvalidIntegerMessage(QStringView text);

}  // namespace vopralis
