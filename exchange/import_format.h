#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "exchange/exchange_question.h"

namespace vopralis {

// The kinds of file questions are imported from: a learning system's, or another test of ours
// (plain or coded, whatever its name), whose questions are appended with their pictures.
enum class ImportFormat { Moodle, Gift, Aiken, PlainTest, CodedTest };

// The format of a file by its content, or nothing when none fits (an empty file, a picture, a
// text with no question of any format). Each format has a recogniser, a pass over the first
// megabyte, tried in order: XML when it begins with '<' (after a byte-order mark and white
// space), a test when its first line is a test's header (plain, or coded), Aiken when a line
// is a key ("ANSWER:", "ОТВЕТ:"), GIFT when it has an answer block "{...=...}" or a title "::".
// A new format is one more recogniser in that table.
std::optional<ImportFormat> GuessImportFormat(const QByteArray& bytes);

// Why a guess found nothing, in Russian, for "FILE: error: ...".
QString UnrecognisedFormatReason(const QByteArray& bytes);

// "Moodle XML", "GIFT", "Aiken", "тест (открытый файл)", "тест (закодированный файл)".
QString ImportFormatName(ImportFormat format);

ImportFormat ImportFormatOf(ExchangeFormat format);
// The exchange format of an import format; nothing for a test of ours.
std::optional<ExchangeFormat> ExchangeFormatOf(ImportFormat format);

// The learning system's format alone, Aiken when nothing points to another: what the
// exchange recognisers say of the bytes.
ExchangeFormat GuessExchangeFormat(const QByteArray& bytes);

}  // namespace vopralis
