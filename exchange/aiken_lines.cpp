/*
 * Recognises the answer and key lines of Aiken text, each trimmed first. The Is functions only ask
 * whether the matching parser gave a result.
 */
#include "exchange/aiken_lines.h"

#include <QRegularExpression>

namespace vopralis {

std::optional<AikenAnswerLine> ParseAikenAnswerLine(const QString& line) {
    // Ё and ё are listed apart because they lie outside the А-Я and а-я ranges. "A)" matches with
    // empty text; "A)x" and "10) x" do not match.
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-zА-ЯЁа-яё1-9])[).](?:[ \\t]+(.*))?$"));
    const QRegularExpressionMatch m = pattern.match(line.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return AikenAnswerLine{m.captured(1).at(0).toUpper(), m.captured(2).trimmed()};
}

bool IsAikenAnswerLine(const QString& line) { return ParseAikenAnswerLine(line).has_value(); }

std::optional<QString> ParseAikenKeyLine(const QString& line) {
    // "ответ : b" gives "b"; "ANSWER:" gives an empty string, which is still a key line, unlike
    // nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(?:ANSWER|ОТВЕТ)\\s*:(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(line.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).trimmed();
}

bool IsAikenKeyLine(const QString& line) { return ParseAikenKeyLine(line).has_value(); }

}  // namespace vopralis
