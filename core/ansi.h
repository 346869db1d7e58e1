#pragma once

// The system's 8-bit code page, Windows-1251.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vopralis {

// Windows-1251 bytes to text. One-to-one for all 256 byte values: the unassigned byte 0x98
// becomes U+0098, so that ToAnsi gives the same byte back.
QString FromAnsi(QByteArrayView bytes);

// Text to Windows-1251 bytes; nothing when a character has no place in the code page.
std::optional<QByteArray> ToAnsi(QStringView text);

// Whether a single character can be held by Windows-1251.
bool IsAnsiChar(QChar c);

// Text less the characters that Windows-1251 cannot hold; *dropped tells whether any went.
// Line breaks of every kind (LF, CR, U+2028, U+2029) are kept: a text box stores each as
// CR LF.
QString AnsiOnly(const QString& text, bool* dropped = nullptr);

}  // namespace vopralis
