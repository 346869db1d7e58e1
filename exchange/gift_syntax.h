#pragma once

#include <QString>
#include <optional>

namespace vopralis {

// The format mark that may begin a GIFT question text.
enum class GiftTextFormat { Html, Moodle, Plain, Markdown };

struct GiftFormatMarkInfo {
    GiftTextFormat format;
    qsizetype length;  // of the mark with its brackets
};

// The mark at the beginning of `text` ("[html]", "[moodle]", "[plain]", "[markdown]"), if any.
std::optional<GiftFormatMarkInfo> GiftFormatMark(const QString& text);

// Escaped characters made plain again: \~ \= \# \{ \} \: \\ give the character, \n a line
// break (CR LF, the editor's own); any other backslash stays.
QString GiftUnescape(QStringView text);

// Index of the first `c` at or after `from` that no backslash escapes; -1 when none.
qsizetype FindUnescaped(QStringView text, QChar c, qsizetype from = 0);

}  // namespace vopralis
