/*
 * Turns the test settings into field texts and back. A text's place in the array is all that ties
 * it to its setting, so both directions must keep one order.
 */
#include "session/setting_texts.h"

#include <algorithm>

#include "core/str_to_int.h"

namespace vopralis {

SettingTexts TextsOfSettings(const TestSettings& s) {
    return {QString::number(s.AskCount), QString::number(s.TestTime),
            QString::number(s.Grade5Percent), QString::number(s.Grade4Percent),
            QString::number(s.Grade3Percent)};
}

ParsedSettings ParseSettingTexts(const SettingTexts& texts) {
    ParsedSettings parsed;
    // The whole array is scanned first: with "abc" in field 0 and nothing in field 3, the failure
    // is EmptyField and badText stays empty.
    if (std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); })) {
        parsed.failure = ParsedSettings::Failure::EmptyField;
        return parsed;
    }
    std::array<std::int32_t, SettingCount> values{};
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::int32_t> value = StrToInt(QStringView(texts[i]));
        if (!value) {
            parsed.failure = ParsedSettings::Failure::NotANumber;
            parsed.badText = texts[i];
            return parsed;
        }
        values[i] = *value;
    }
    parsed.settings = SettingsFromValues(values);
    return parsed;
}

}  // namespace vopralis
