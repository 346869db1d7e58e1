#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "document/edited_document.h"

namespace vopralis {

// The question list export: the title, then one line "N. text" for each question 1..
// QuestionCount, every line ended by CR LF, the last one included. Always plain, whatever the
// name ends with; texts are written byte for byte (a text holding a line break gives more
// lines: nothing reads the list back). Changes nothing in doc.

// Through QSaveFile: the old file is replaced only once the new one is complete. False with
// a Russian message naming the file's native path and the reason in *error.
bool WriteQuestionList(const TestDocument& doc, const QString& fileName, const QByteArray& title,
                       QString* error);

// The same bytes onto any open device.
bool WriteQuestionListStream(QIODevice& device, const TestDocument& doc, const QByteArray& title,
                             QString* error);

}  // namespace vopralis
