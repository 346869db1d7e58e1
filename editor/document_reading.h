#pragma once

// A teacher's document read without the window waiting on it: the reading runs on a thread
// of its own. Most documents are read before anyone could notice; one that takes longer (a
// .doc or .rtf that LibreOffice converts, for seconds) shows the window "Импорт из документа"
// saying so, whose "Отмена" stops the conversion.

#include <QString>
#include <optional>

#include "document_import/question_recognizer.h"

class QWidget;

namespace vopralis {

// RecognizeDocumentFile off the window's thread. Nothing, with the reason in *error, when it
// cannot be read; nothing with *error empty when the teacher cancelled.
std::optional<RecognizedDocument> ReadDocumentWithoutWaiting(QWidget* owner,
                                                             const QString& fileName,
                                                             QString* error);

}  // namespace vopralis
