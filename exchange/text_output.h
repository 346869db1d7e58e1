#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace vopralis {

// Writes the text as UTF-8 without a byte-order mark. False with the device's message in
// *error when the write fails.
bool WriteUtf8(QIODevice& device, const QString& text, QString* error);

// The text of a file in UTF-8 (with or without a byte-order mark), in UTF-16 with its
// byte-order mark (Notepad's "Unicode") or without one (told by its zero bytes, which no text
// holds), or in Windows-1251 when it is no valid UTF-8, as a
// word processor saves "plain text" on a Russian Windows.
QString DecodeTextFile(const QByteArray& bytes);

// The text's lines, whatever their ends (CR LF, LF or CR).
QStringList SplitLines(const QString& text);

// The same lines handed to `line` one by one, none kept; stops when it returns false.
void ForEachLine(QStringView text, const std::function<bool(QStringView)>& line);

}  // namespace vopralis
