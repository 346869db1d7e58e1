#include "document_import/document_guess.h"

#include <QFile>
#include <algorithm>
#include <limits>

#include "core/regular_file.h"
#include "document_import/document_import.h"
#include "document_import/zip_container.h"
#include "exchange/exchange_files.h"
#include "exchange/import_format.h"

namespace vopralis {

namespace {

// An Aiken key line ("Ответ: б") or a GIFT brace is common in a teacher's text too: the
// exchange's guess fits only when its reader finds a question that a test can take.
bool exchangeReadsQuestions(const QByteArray& head) {
    const std::optional<ImportFormat> guessed = GuessImportFormat(head);
    if (!guessed) return false;
    const std::optional<ExchangeFormat> exchange = ExchangeFormatOf(*guessed);
    if (!exchange || *exchange == ExchangeFormat::Moodle) return true;
    QString error;
    const std::optional<QList<ReadQuestion>> questions = ReadExchangeBytes(head, *exchange, &error);
    return questions && std::any_of(questions->cbegin(), questions->cend(),
                                    [](const ReadQuestion& q) { return q.unsupported.isEmpty(); });
}

}  // namespace

bool IsTeachersDocument(const QByteArray& head) {
    if (LooksLikeZip(head) || IsLegacyDocument(head)) return true;
    // A head cut off inside a character would not be UTF-8 any more: it ends at a line.
    QByteArray text = head;
    if (text.size() >= kDocumentGuessBytes && text.contains('\n'))
        text.truncate(text.lastIndexOf('\n') + 1);
    if (exchangeReadsQuestions(text)) return false;
    QString error;
    const std::optional<RecognizedDocument> document =
        RecognizeDocument(text, DocumentFormat::Text, &error);
    return document && !document->questions.isEmpty();
}

bool IsTeachersDocumentFile(const QString& fileName) {
    QFile file;
    // Any size: the import that follows says when it is too large.
    const RegularFileOpening opening =
        OpenRegularFile(fileName, std::numeric_limits<qint64>::max(), file);
    if (opening.outcome != RegularFileOpening::Outcome::Opened) return false;
    return IsTeachersDocument(file.read(kDocumentGuessBytes));
}

}  // namespace vopralis
