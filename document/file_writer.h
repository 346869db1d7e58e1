#pragma once

#include <QIODevice>
#include <QString>

#include "document/edited_document.h"
#include "document/file_variant.h"

namespace vopralis {

// Writes the header of doc.settings and the records of slots 1..doc.QuestionCount in the
// variant that the name asks for, through QSaveFile: the old file is replaced only once the
// new one is complete. Sets doc.Modified to false only after that. On failure returns false,
// *error names the file's native path and the reason, the old file is left byte for byte
// intact and doc is unchanged. Texts are made single lines as EncodeTestLine says; the
// correct answer gets its star, and any other answer that begins with a star gets a space
// before it so that the mark stays where it is; a picture name under 4 characters is written
// as an empty line. What of a replaced file's group and permissions could not be kept goes
// into *notice (see SaveFileAtomically). A test over MaxTestFileBytes, which no reader would
// open, is refused before anything is written.
bool WriteTestFile(TestDocument& doc, const QString& fileName, QString* error,
                   QString* notice = nullptr);

// The same bytes onto any open device. False with a Russian message in *error when a write
// fails.
bool WriteTestStream(QIODevice& device, const TestDocument& doc, TestFileVariant variant,
                     QString* error);

}  // namespace vopralis
