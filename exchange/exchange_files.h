#pragma once

#include <QIODevice>
#include <QMap>
#include <QString>
#include <optional>

#include "document/edited_document.h"
#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"
#include "exchange/import_conversion.h"
#include "exchange/picture_converter.h"

namespace vopralis {

struct ExportRequest {
    ExchangeFormat format = ExchangeFormat::Moodle;
    QString picturesFolder;  // where the test's pictures are
    // Slots not to export, with the reason for the report (the checker's errors).
    QMap<int, QString> excluded;
    // The test's title, Moodle XML's category for the questions; empty: the document's name.
    QString title;
};

// Writes the questions of `doc` onto `device` in the requested format: SelectForExport, then
// the format's writer. False with a Russian message in *error when a write fails.
bool ExportTestStream(QIODevice& device, const TestDocument& doc, const ExportRequest& request,
                      PictureConverter& pictures, ExchangeReport& report, QString* error);

// The same into the file `fileName`, through QSaveFile: on failure the old file stays.
bool ExportTestFile(const QString& fileName, const TestDocument& doc, const ExportRequest& request,
                    PictureConverter& pictures, ExchangeReport& report, QString* error);

// The note of a GIFT or Aiken export: the format carries no settings, and what Moodle then does.
QString MoodleDefaultsNote(const QString& format);

// Reads the questions of a learning system's file as its format says (ReadMoodleXml,
// ReadGift, ReadAiken). Nothing, with a Russian message in *error, when it is no file of that
// format.
std::optional<QList<ReadQuestion>> ReadExchangeBytes(const QByteArray& bytes, ExchangeFormat format,
                                                     QString* error);

// The bytes of a learning system's file. Nothing, with the reason in Russian in *error (the
// caller names the file), when it cannot be read or is larger than 64 MB.
std::optional<QByteArray> ReadExchangeFile(const QString& fileName, QString* error);

// Makes the questions of a file's bytes ready for a test (ReadExchangeBytes, ConvertForTest).
// Nothing, with the reason in Russian in *error, when they are no file of the format.
std::optional<ImportOutcome> ImportQuestions(const QByteArray& bytes, ExchangeFormat format,
                                             PictureConverter& pictures,
                                             const ImportOptions& options, QString* error);

// Reads the file and makes its questions ready for a test: ReadExchangeFile, then
// ImportQuestions.
std::optional<ImportOutcome> ImportQuestionsFile(const QString& fileName, ExchangeFormat format,
                                                 PictureConverter& pictures,
                                                 const ImportOptions& options, QString* error);

// The format of a file by its content: XML when it begins with '<' (after a byte-order mark
// and white space), Aiken when a line is a key ("ANSWER:", "ОТВЕТ:"), GIFT when it has an
// answer block "{...=...}" or a title "::", else Aiken.
ExchangeFormat GuessExchangeFormat(const QByteArray& bytes);

// "moodle", "gift", "aiken", as the tool's option names them, in any case of letters.
std::optional<ExchangeFormat> ExchangeFormatFromName(const QString& name);

}  // namespace vopralis
