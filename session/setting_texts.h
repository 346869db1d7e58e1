#pragma once

// The five settings as the window's fields show them: as texts, in the order of the header
// line (AskCount, TestTime, Grade5Percent, Grade4Percent, Grade3Percent).

#include <QString>
#include <array>
#include <optional>

#include "document/edited_document.h"

namespace vopralis {

using SettingTexts = std::array<QString, SettingCount>;

// Each setting in decimal, as stored.
SettingTexts TextsOfSettings(const TestSettings& settings);

// The settings that five texts give, or why they give none.
struct ParsedSettings {
    enum class Failure { None, EmptyField, NotANumber };
    std::optional<TestSettings> settings;
    Failure failure = Failure::None;
    QString badText;  // the first text that is not a number, for NotANumber
};

// An empty field is reported before any text that is not a number. The four small settings
// keep only the low 8 bits of their numbers; the texts themselves are not changed.
ParsedSettings ParseSettingTexts(const SettingTexts& texts);

}  // namespace vopralis
