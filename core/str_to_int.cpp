/*
 * Reads a sign, then a base prefix, then digits, and gives nothing at the first character that
 * does not fit. The QStringView overload narrows its text to ASCII and leaves the parsing to the
 * byte one.
 */
#include "core/str_to_int.h"

namespace vopralis {

namespace {

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // A digit too large for the base is refused: 'a' is 10 in base 16 but -1 in base 10.
    return v < base ? v : -1;
}

}  // namespace

std::optional<std::int32_t> StrToInt(QByteArrayView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix without digits, such as "-" or "0x", is no number.
    if (i == text.size()) return std::nullopt;
    // Accumulate the magnitude in 64 bits; stop as soon as it leaves the 32-bit range.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        // Checked after each digit, so value cannot overflow 64 bits however long the text is.
        // "-2147483648" passes, "2147483648" does not.
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> StrToInt(QStringView text) {
    QByteArray latin;
    latin.reserve(text.size());
    for (QChar c : text) {
        // Without this the cast would cut U+0130 down to 0x30, the digit '0'.
        if (c.unicode() > 0x7f) return std::nullopt;
        latin.append(static_cast<char>(c.unicode()));
    }
    return StrToInt(QByteArrayView(latin));
}

QString InvalidIntegerMessage(QStringView text) {
    return QStringLiteral("«%1» не является допустимым целым числом").arg(text);
}

}  // namespace vopralis
