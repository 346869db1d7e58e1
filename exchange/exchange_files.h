#pragma once

#include <QIODevice>
#include <QMap>
#include <QString>
#include <optional>

#include "document/edited_document.h"
#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"
#include "exchange/import_conversion.h"
#include "exchange/import_format.h"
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

// Makes the questions of a file's bytes ready for a test: the format's reader hands them to a
// QuestionIntake one by one, so that only those the test takes are kept and the reading ends
// when the test is full. Nothing, with the reason in Russian in *error, when they are no
// file of the format.
std::optional<ImportOutcome> ImportQuestions(const QByteArray& bytes, ExchangeFormat format,
                                             PictureConverter& pictures,
                                             const ImportOptions& options, QString* error);

// Reads the file and makes its questions ready for a test: ReadExchangeFile, then
// ImportQuestions.
std::optional<ImportOutcome> ImportQuestionsFile(const QString& fileName, ExchangeFormat format,
                                                 PictureConverter& pictures,
                                                 const ImportOptions& options, QString* error);

// A file to import from, read once: its bytes and the format they are taken in.
struct ImportSource {
    QString fileName;
    QByteArray bytes;
    ImportFormat format = ImportFormat::Moodle;
    bool guessed = false;  // from the content (GuessImportFormat), not named by the caller
};

// Reads the file (ReadExchangeFile) and takes it in the format `named`, or without one in the
// format its content shows. Nothing, with the reason in Russian in *error, when it cannot be
// read or no format fits (UnrecognisedFormatReason).
std::optional<ImportSource> ReadImportSource(const QString& fileName,
                                             std::optional<ImportFormat> named, QString* error);

// The source's questions made ready for the test: ImportQuestions for a learning system's
// file, ImportTestQuestions for a test of ours. A guessed format is named in the report.
// Nothing, with the reason in Russian in *error, when the bytes are no file of the format.
std::optional<ImportOutcome> ImportFromSource(const ImportSource& source,
                                              PictureConverter& pictures,
                                              const ImportOptions& options, QString* error);

// "moodle", "gift", "aiken", as the tool's option names them, in any case of letters.
std::optional<ExchangeFormat> ExchangeFormatFromName(const QString& name);

}  // namespace vopralis
