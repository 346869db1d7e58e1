#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "document/question_table.h"

namespace vopralis {

// The five settings for the program that puts the test to pupils. The four small ones keep
// only the low 8 bits of a number given to them (300 becomes 44, -1 becomes 255).
struct TestSettings {
    std::uint8_t AskCount = 0;
    std::int32_t TestTime = 0;
    std::uint8_t Grade5Percent = 0;
    std::uint8_t Grade4Percent = 0;
    std::uint8_t Grade3Percent = 0;

    friend bool operator==(const TestSettings&, const TestSettings&) = default;
};

inline constexpr int SettingCount = 5;

// The settings from five numbers in the order of the header line and of the setting fields:
// AskCount, TestTime, Grade5Percent, Grade4Percent, Grade3Percent.
TestSettings SettingsFromValues(const std::array<std::int32_t, SettingCount>& values);

// The default settings: 10 questions asked, grades from 90, 75 and 60 %, and the time, which
// is 45 when the editor starts and 60 for a new test ("Создать новый тест", an import).
inline constexpr std::int32_t DefaultTestTimeAtStart = 45;
inline constexpr std::int32_t DefaultTestTimeForNewTest = 60;
TestSettings DefaultSettings(std::int32_t testTime);

// Everything the editor knows of the test being edited.
struct TestDocument {
    QuestionTable table;
    std::uint8_t QuestionCount = 0;    // the test is slots 1..QuestionCount
    std::int32_t CurrentQuestion = 0;  // slot shown in the editor; 0 = none
    bool Modified = false;
    QString ExeDir;        // the program's folder, ending in a separator
    QString TestFileName;  // full path of the test file last opened
    QString TestName;      // that file's name without folder and last four characters
    TestSettings settings;
};

// Empties all slots and both counters; settings, names, ExeDir and Modified stay.
void ClearQuestionTable(TestDocument& doc);

// The counter and slot rules of the question commands. None of them stores the editor's boxes
// or touches Modified: the window does that in the order its commands need.

// Whether the test has room for one more question (fewer than 100).
bool HasRoomForQuestion(const TestDocument& doc);
// The first question of an empty test: both counters become 1; no slot changes.
void StartFirstQuestion(TestDocument& doc);
// A new last question: the count grows by one and it becomes current. False, changing
// nothing, when the test is full.
bool AppendQuestion(TestDocument& doc);
// A new question at the current position: the current slot and those after it move one place
// up, the current slot keeping its copy until it is stored; the count grows by one and the
// current number stays. False, changing nothing, when the test is full.
bool InsertQuestion(TestDocument& doc);
// Removes the current question: the later slots move down one and the freed last slot is
// emptied; the current number is kept, or lowered to the new count. False, changing
// nothing, when there is no question or none is current.
bool DeleteCurrentQuestion(TestDocument& doc);

// Folder names beneath the program's folder.
QString TestsFolder(const QString& exeDir);
QString PicturesFolder(const QString& exeDir);

// Full path of a picture: ExeDir + separator + "Picture" + separator + name. ExeDir already
// ends in a separator, so the path holds a doubled one, which file systems accept.
// The name is Windows-1251 bytes and is decoded for the host's Unicode file names.
QString PicturePath(const QString& exeDir, const QByteArray& name);

// A picture name is shown (and written to a file) only when it has at least 4 characters.
bool HasPictureName(const QByteArray& name);

// A name that may be shown from the pictures folder: at least 4 characters, and a bare file
// name: no folder separator and no ".." that would reach a file outside that folder.
bool IsShowablePictureName(const QByteArray& name);

}  // namespace vopralis
