/*
 * Keeps the question count, the current number and the table slots in step while questions are
 * added, inserted and deleted, and supplies the default settings, the folder paths and the
 * picture-name tests. The question commands change a TestDocument in place, and those that return
 * bool test their limit before they touch anything.
 */
#include "document/edited_document.h"

#include <QDir>
#include <algorithm>

#include "core/ansi.h"

namespace vopralis {

TestSettings SettingsFromValues(const std::array<std::int32_t, SettingCount>& values) {
    // The four small settings keep only the low 8 bits.
    TestSettings settings;
    settings.AskCount = static_cast<std::uint8_t>(values[0]);
    settings.TestTime = values[1];
    settings.Grade5Percent = static_cast<std::uint8_t>(values[2]);
    settings.Grade4Percent = static_cast<std::uint8_t>(values[3]);
    settings.Grade3Percent = static_cast<std::uint8_t>(values[4]);
    return settings;
}

TestSettings DefaultSettings(std::int32_t testTime) {
    return SettingsFromValues({10, testTime, 90, 75, 60});
}

void ClearQuestionTable(TestDocument& doc) {
    doc.table.clear();
    doc.QuestionCount = 0;
    doc.CurrentQuestion = 0;
}

bool HasRoomForQuestion(const TestDocument& doc) { return doc.QuestionCount < MaxQuestions; }

void StartFirstQuestion(TestDocument& doc) {
    doc.CurrentQuestion = 1;
    doc.QuestionCount = 1;
}

bool AppendQuestion(TestDocument& doc) {
    if (!HasRoomForQuestion(doc)) return false;
    ++doc.QuestionCount;
    doc.CurrentQuestion = doc.QuestionCount;
    return true;
}

bool InsertQuestion(TestDocument& doc) {
    if (!HasRoomForQuestion(doc)) return false;
    // The slots move while QuestionCount is still the old count: with 5 questions and number 3
    // current, slots 3..5 go to 4..6, and only then does the count become 6.
    doc.table.moveUp(doc.CurrentQuestion, doc.QuestionCount);
    ++doc.QuestionCount;
    return true;
}

bool DeleteCurrentQuestion(TestDocument& doc) {
    // Both tests are needed: TakeOverTest makes question 1 current even in a test without
    // questions.
    if (doc.QuestionCount == 0 || doc.CurrentQuestion < 1) return false;
    doc.table.moveDown(doc.CurrentQuestion, doc.QuestionCount);
    --doc.QuestionCount;
    // Deleting the last of 5 questions makes number 4 current; deleting the only one gives 0,
    // which means none.
    doc.CurrentQuestion = std::min<std::int32_t>(doc.CurrentQuestion, doc.QuestionCount);
    return true;
}

QString TestsFolder(const QString& exeDir) { return exeDir + QStringLiteral("Answer"); }

QString PicturesFolder(const QString& exeDir) { return exeDir + QStringLiteral("Picture"); }

QString PicturePath(const QString& exeDir, const QByteArray& name) {
    const QChar sep = QDir::separator();
    return exeDir + sep + QStringLiteral("Picture") + sep + FromAnsi(name);
}

// The size is in bytes, and Windows-1251 uses one byte for a character, so "a.b" is too short.
bool HasPictureName(const QByteArray& name) { return name.size() >= 4; }

bool IsShowablePictureName(const QByteArray& name) {
    if (!HasPictureName(name)) return false;
    if (name.contains('/') || name.contains('\\')) return false;
    return name != "..";
}

}  // namespace vopralis
