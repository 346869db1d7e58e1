/*
 * Carries questions between a test and Moodle XML, GIFT or Aiken, in both directions. An export
 * first selects questions and turns them into Unicode, then gives the list to one format's writer;
 * the file version runs the same stream export inside an atomic save. An import is split in two:
 * the file is read once into a source holding its bytes and format, and that source is then turned
 * into questions, by a learning system's reader or by the reader for tests of ours. Failures
 * return false or nothing, and the selection and the writers share one report.
 */
#include "exchange/exchange_files.h"

#include <QDir>
#include <QFile>

#include "core/regular_file.h"
#include "core/system_reasons.h"
#include "document/save_file.h"
#include "exchange/aiken_reader.h"
#include "exchange/aiken_writer.h"
#include "exchange/export_selection.h"
#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "exchange/moodle_xml_reader.h"
#include "exchange/moodle_xml_writer.h"
#include "exchange/test_merge.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

// 67108864 bytes. A file of exactly this size is still read; one byte more is refused.
constexpr qint64 MaxExchangeFileBytes = 64LL * 1024 * 1024;

QString tooLarge(qint64 size) {
    return QStringLiteral("файл слишком велик (%1 байт, а файл обмена читается не больше %2 байт)")
        .arg(size)
        .arg(MaxExchangeFileBytes);
}

}  // namespace

// The selection runs before anything is written, so the report already names the left-out
// questions when the writer starts. The writer then adds its own remarks to the same report.
bool ExportTestStream(QIODevice& device, const TestDocument& doc, const ExportRequest& request,
                      PictureConverter& pictures, ExchangeReport& report, QString* error) {
    // Moodle shows a line break; GIFT writes it as \n; Aiken holds a question on one line.
    const bool keepLineBreaks = request.format != ExchangeFormat::Aiken;
    const QList<ExportQuestion> questions =
        SelectForExport(doc, request.picturesFolder, request.excluded, keepLineBreaks, report);
    switch (request.format) {
        case ExchangeFormat::Moodle:
            // Only Moodle XML takes a title and the picture converter. An empty request title
            // falls back to the test's own name.
            return WriteMoodleXml(device, questions,
                                  request.title.isEmpty() ? doc.TestName : request.title, pictures,
                                  report, error);
        case ExchangeFormat::Gift:
            if (!WriteGift(device, questions, report, error)) return false;
            // Question 0 makes this a remark about the whole file, printed without a question
            // number. It is added only once the write has succeeded.
            report.note(0, MoodleDefaultsNote(QStringLiteral("GIFT")));
            return true;
        case ExchangeFormat::Aiken:
            if (!WriteAiken(device, questions, report, error)) return false;
            report.note(0, MoodleDefaultsNote(QStringLiteral("Aiken")));
            return true;
    }
    return false;
}

QString MoodleDefaultsNote(const QString& format) {
    return QStringLiteral(
               "%1 не несёт настроек вопроса: Moodle перемешает ответы и за каждую неверную "
               "попытку снимет треть балла. Изменить это можно в Moodle, в настройках "
               "вопросов после импорта, или выгрузить тест в Moodle XML, который несёт их.")
        .arg(format);
}

// The test is written by a callback that SaveFileAtomically hands a device to, so the export never
// opens the target file itself.
bool ExportTestFile(const QString& fileName, const TestDocument& doc, const ExportRequest& request,
                    PictureConverter& pictures, ExchangeReport& report, QString* error) {
    const bool saved = SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString* writeError) {
            // The attempt gets a blank report of its own, so a failed write leaves the caller's
            // report as it was. On success the copy replaces the caller's report whole, including
            // anything noted in it before the call.
            ExchangeReport attempt;
            if (!ExportTestStream(device, doc, request, pictures, attempt, writeError))
                return false;
            report = attempt;
            return true;
        },
        error);
    // The message can come from the save as well as from a writer, so the system's wording is put
    // into Russian here, after both. The caller may pass no error string.
    if (!saved && error) *error = RussianSystemReasons(*error);
    return saved;
}

// Collects every question into a list, where ImportQuestions can stop early. Only the Moodle
// branch can return nothing for a known format: the two text formats are decoded and read without
// a way to fail, so a text with no questions gives an empty list.
std::optional<QList<ReadQuestion>> ReadExchangeBytes(const QByteArray& bytes, ExchangeFormat format,
                                                     QString* error) {
    switch (format) {
        case ExchangeFormat::Moodle:
            return ReadMoodleXml(bytes, error);
        case ExchangeFormat::Gift:
            return ReadGift(DecodeTextFile(bytes));
        case ExchangeFormat::Aiken:
            return ReadAiken(DecodeTextFile(bytes));
    }
    return std::nullopt;
}

std::optional<QByteArray> ReadExchangeFile(const QString& fileName, QString* error) {
    // Each refusal below leaves through this helper, which sets the reason if the caller wants one
    // and returns nothing.
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // Only a regular file is read: a FIFO or a device under the name would never end.
    QFile file;
    // The limit goes in here too, so a file already too large is refused by its measured size
    // before any of it is read.
    const RegularFileOpening opening = OpenRegularFile(fileName, MaxExchangeFileBytes, file);
    switch (opening.outcome) {
        case RegularFileOpening::Outcome::Opened:
            break;
        case RegularFileOpening::Outcome::CannotOpen:
            return fail(RussianSystemReasons(opening.reason));
        case RegularFileOpening::Outcome::NotRegular:
            return fail(QStringLiteral("это не обычный файл"));
        case RegularFileOpening::Outcome::TooLarge:
            return fail(tooLarge(opening.size));
    }
    // The file may grow after it was measured.
    QByteArray bytes = file.read(MaxExchangeFileBytes + 1);
    if (bytes.size() > MaxExchangeFileBytes) return fail(tooLarge(file.size()));
    return bytes;
}

// Control runs from the reader to the sink to the intake and back: the sink returns the intake's
// answer, and false ends the reading. The converter is not used until finish, after the last
// question has been taken.
std::optional<ImportOutcome> ImportQuestions(const QByteArray& bytes, ExchangeFormat format,
                                             PictureConverter& pictures,
                                             const ImportOptions& options, QString* error) {
    // Only the questions the test takes are kept, and reading ends when it is full.
    QuestionIntake intake(options);
    // The sink holds the intake by reference, so it must not outlive this call. Each question is
    // moved in, which spares copying its picture bytes.
    const ReadQuestionSink sink = [&](ReadQuestion&& q) { return intake.take(std::move(q)); };
    switch (format) {
        case ExchangeFormat::Moodle:
            // Questions already taken are dropped with the intake when the XML proves unreadable,
            // so the caller never gets part of a file. The GIFT and Aiken readers report no
            // failure here.
            if (!ReadMoodleXml(bytes, sink, error)) return std::nullopt;
            break;
        case ExchangeFormat::Gift:
            ReadGift(DecodeTextFile(bytes), sink);
            break;
        case ExchangeFormat::Aiken:
            ReadAiken(DecodeTextFile(bytes), sink);
            break;
    }
    return intake.finish(pictures);
}

std::optional<ImportOutcome> ImportQuestionsFile(const QString& fileName, ExchangeFormat format,
                                                 PictureConverter& pictures,
                                                 const ImportOptions& options, QString* error) {
    // The format is named by the caller, so the source is not marked as guessed and the report
    // will not mention a guessed format.
    const std::optional<ImportSource> source =
        ReadImportSource(fileName, ImportFormatOf(format), error);
    if (!source) return std::nullopt;
    return ImportFromSource(*source, pictures, options, error);
}

// Reading is kept apart from importing so that a caller can hold the source and import from it
// again without touching the file.
std::optional<ImportSource> ReadImportSource(const QString& fileName,
                                             std::optional<ImportFormat> named, QString* error) {
    std::optional<QByteArray> bytes = ReadExchangeFile(fileName, error);
    if (!bytes) return std::nullopt;
    // The content is examined only when no format was named; a named format is taken as it is,
    // even if the bytes look like another.
    const std::optional<ImportFormat> format = named ? named : GuessImportFormat(*bytes);
    if (!format) {
        if (error) *error = UnrecognisedFormatReason(*bytes);
        return std::nullopt;
    }
    // The bytes are moved out here, so the guess and the failure message above have to come first.
    return ImportSource{fileName, std::move(*bytes), *format, !named};
}

std::optional<ImportOutcome> ImportFromSource(const ImportSource& source,
                                              PictureConverter& pictures,
                                              const ImportOptions& options, QString* error) {
    std::optional<ImportOutcome> outcome;
    // A format with no ExchangeFormat counterpart is a test of ours. Of those, PlainTest is read
    // as plain and whatever else remains as scrambled.
    if (const std::optional<ExchangeFormat> exchange = ExchangeFormatOf(source.format)) {
        outcome = ImportQuestions(source.bytes, *exchange, pictures, options, error);
    } else {
        const TestFileVariant variant = source.format == ImportFormat::PlainTest
                                            ? TestFileVariant::Plain
                                            : TestFileVariant::Scrambled;
        outcome = ImportTestQuestions(source.bytes, variant, source.fileName, options, error);
    }
    // The name is put in only when the import succeeded, since without an outcome there is no
    // report to hold it.
    if (outcome && source.guessed) outcome->report.guessedFormat = ImportFormatName(source.format);
    return outcome;
}

// Case is ignored but spaces are not trimmed: "Gift" is found, " gift" is not.
std::optional<ExchangeFormat> ExchangeFormatFromName(const QString& typed) {
    // Formats are names: "GIFT" as the documents write it is "gift".
    const QString name = typed.toLower();
    if (name == u"moodle") return ExchangeFormat::Moodle;
    if (name == u"gift") return ExchangeFormat::Gift;
    if (name == u"aiken") return ExchangeFormat::Aiken;
    return std::nullopt;
}

}  // namespace vopralis
