#pragma once

// Which import a file's content asks for when no format is named: a teacher's document here,
// or else an exchange file or a test of ours (exchange/import_format.h). The exchange knows
// nothing of documents, so the two guesses meet here.

#include <QByteArray>
#include <QString>

namespace vopralis {

// How much of a file the guess needs: the exchange's guess looks at a megabyte too.
inline constexpr qint64 kDocumentGuessBytes = 1024 * 1024;

// True when `head` (a file's first kDocumentGuessBytes or all of it) is a teacher's
// document: a zip container (DOCX, ODT, or one refused with its reason), a legacy .doc or
// .rtf, or plain text that no exchange format reads a question from and in which the
// recogniser of teachers' texts finds at least one question.
bool IsTeachersDocument(const QByteArray& head);

// IsTeachersDocument of a file's head; false for anything but a regular file (a FIFO is
// never waited on) and for one that cannot be read.
bool IsTeachersDocumentFile(const QString& fileName);

}  // namespace vopralis
