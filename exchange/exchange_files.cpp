#include "exchange/exchange_files.h"

#include <QDir>
#include <QFile>

#include "core/regular_file.h"
#include "core/russian_locale.h"
#include "document/save_file.h"
#include "exchange/aiken_reader.h"
#include "exchange/aiken_writer.h"
#include "exchange/export_selection.h"
#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "exchange/moodle_xml_reader.h"
#include "exchange/moodle_xml_writer.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

constexpr qint64 MaxExchangeFileBytes = 64LL * 1024 * 1024;

QString tooLarge(qint64 size) {
    return QStringLiteral("файл слишком велик (%1 байт, а файл обмена читается не больше %2 байт)")
        .arg(size)
        .arg(MaxExchangeFileBytes);
}

// The guess looks at a megabyte of any text, so each of its checks is one pass over it: a
// regular expression tried at every position took minutes on a file of "{=" or of newlines.

// Space, tab, CR, VT, FF: the white space a line may begin with (the line ends with LF).
bool isLineSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The first position of each line that is no white space, with whatever lies between
// handed to `found`; stops when it returns true.
template <typename Found>
bool anyLineStart(const QString& text, Found found) {
    bool atLineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            atLineStart = true;
        } else if (atLineStart && !isLineSpace(c)) {
            atLineStart = false;
            if (found(i)) return true;
        }
    }
    return false;
}

// A line that begins (after white space) with "ANSWER" or "ОТВЕТ" in any case and then a
// colon, white space and line ends allowed before it.
bool hasAikenKeyLine(const QString& text) {
    return anyLineStart(text, [&](qsizetype start) {
        for (const QStringView key : {u"ANSWER", u"ОТВЕТ"}) {
            if (QStringView(text).mid(start, key.size()).compare(key, Qt::CaseInsensitive) != 0)
                continue;
            qsizetype i = start + key.size();
            while (i < text.size() && (isLineSpace(text[i]) || text[i] == u'\n')) ++i;
            return i < text.size() && text[i] == u':';
        }
        return false;
    });
}

// A line that begins (after white space) with a GIFT title's "::".
bool hasGiftTitleLine(const QString& text) {
    return anyLineStart(text,
                        [&](qsizetype start) { return QStringView(text).mid(start, 2) == u"::"; });
}

// A GIFT answer block: a '{', then a '=' or '~', then a '}', with no '}' before that one.
bool hasGiftAnswerBlock(const QString& text) {
    bool opened = false;
    bool keyed = false;
    for (const QChar c : text) {
        if (c == u'}') {
            if (keyed) return true;
            opened = keyed = false;
        } else if (c == u'{') {
            opened = true;
        } else if (opened && (c == u'=' || c == u'~')) {
            keyed = true;
        }
    }
    return false;
}

}  // namespace

bool ExportTestStream(QIODevice& device, const TestDocument& doc, const ExportRequest& request,
                      PictureConverter& pictures, ExchangeReport& report, QString* error) {
    // Moodle shows a line break; GIFT writes it as \n; Aiken holds a question on one line.
    const bool keepLineBreaks = request.format != ExchangeFormat::Aiken;
    const QList<ExportQuestion> questions =
        SelectForExport(doc, request.picturesFolder, request.excluded, keepLineBreaks, report);
    switch (request.format) {
        case ExchangeFormat::Moodle:
            return WriteMoodleXml(device, questions,
                                  request.title.isEmpty() ? doc.TestName : request.title, pictures,
                                  report, error);
        case ExchangeFormat::Gift:
            if (!WriteGift(device, questions, report, error)) return false;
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

bool ExportTestFile(const QString& fileName, const TestDocument& doc, const ExportRequest& request,
                    PictureConverter& pictures, ExchangeReport& report, QString* error) {
    const bool saved = SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString* writeError) {
            ExchangeReport attempt;
            if (!ExportTestStream(device, doc, request, pictures, attempt, writeError))
                return false;
            report = attempt;
            return true;
        },
        error);
    if (!saved && error) *error = RussianSystemReasons(*error);
    return saved;
}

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
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // Only a regular file is read: a FIFO or a device under the name would never end.
    QFile file;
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

std::optional<ImportOutcome> ImportQuestions(const QByteArray& bytes, ExchangeFormat format,
                                             PictureConverter& pictures,
                                             const ImportOptions& options, QString* error) {
    QString why;
    const std::optional<QList<ReadQuestion>> read = ReadExchangeBytes(bytes, format, &why);
    if (!read) {
        if (error) *error = why;
        return std::nullopt;
    }
    return ConvertForTest(*read, pictures, options);
}

std::optional<ImportOutcome> ImportQuestionsFile(const QString& fileName, ExchangeFormat format,
                                                 PictureConverter& pictures,
                                                 const ImportOptions& options, QString* error) {
    const std::optional<QByteArray> bytes = ReadExchangeFile(fileName, error);
    if (!bytes) return std::nullopt;
    return ImportQuestions(*bytes, format, pictures, options, error);
}

ExchangeFormat GuessExchangeFormat(const QByteArray& bytes) {
    const QString text = DecodeTextFile(bytes.left(1 << 20));
    if (text.trimmed().startsWith(u'<')) return ExchangeFormat::Moodle;
    // A key line is Aiken's own, whatever braces its texts hold.
    if (hasAikenKeyLine(text)) return ExchangeFormat::Aiken;
    if (hasGiftTitleLine(text) || hasGiftAnswerBlock(text)) return ExchangeFormat::Gift;
    return ExchangeFormat::Aiken;
}

std::optional<ExchangeFormat> ExchangeFormatFromName(const QString& typed) {
    // Formats are names: "GIFT" as the documents write it is "gift".
    const QString name = typed.toLower();
    if (name == u"moodle") return ExchangeFormat::Moodle;
    if (name == u"gift") return ExchangeFormat::Gift;
    if (name == u"aiken") return ExchangeFormat::Aiken;
    return std::nullopt;
}

}  // namespace vopralis
