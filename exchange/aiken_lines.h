#pragma once

#include <QString>
#include <optional>

namespace vopralis {

// The lines of Aiken as this program reads them: Moodle's Latin "A)" or "A." with the Cyrillic
// and numbered forms a Russian teacher types in a word processor.

struct AikenAnswerLine {
    QChar label;  // the letter (as a capital) or digit before ")" or "."
    QString text;
};

// "A) text", "А. text", "б) text", "1) text": a letter (Latin or Cyrillic, small ones too, as a
// Russian word processor numbers "а) б) в)") or a digit 1-9, then ")" or ".", then a space or
// tab (or nothing more). The line is taken trimmed.
std::optional<AikenAnswerLine> ParseAikenAnswerLine(const QString& line);
bool IsAikenAnswerLine(const QString& line);

// "ANSWER: X" or "ОТВЕТ: X", in any case; gives the label X (trimmed, maybe empty).
std::optional<QString> ParseAikenKeyLine(const QString& line);
bool IsAikenKeyLine(const QString& line);

}  // namespace vopralis
