// Opening and saving tests, and the question list export.

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "document/file_format.h"
#include "document/question_list.h"
#include "document/title_text.h"
#include "editor/base_layout.h"
#include "editor/form.h"
#include "core/ansi.h"
#include "core/str_to_int.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

std::array<QLineEdit*, SettingCount> TTestForm::settingFields() const {
    return {EdNumAns, EdTime, EdBall4, EdBall3, EdBall2};
}

void TTestForm::setSettingTexts(const std::array<QString, SettingCount>& texts) {
    const auto fields = settingFields();
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
}

void TTestForm::showSettings() { setSettingTexts(SettingTexts(m_doc.settings)); }

std::optional<TestSettings> TTestForm::typedSettings() const {
    std::array<std::int32_t, SettingCount> values{};
    const auto fields = settingFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<std::int32_t> value = StrToInt(QStringView(fields[i]->text()));
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return SettingsFromValues(values);
}

std::optional<TestSettings> TTestForm::settingsFromFields() {
    const auto fields = settingFields();
    for (QLineEdit* field : fields) {
        if (field->text().isEmpty()) {
            showError(QStringLiteral("Заполните поля норм времени и оценок!"));
            return std::nullopt;
        }
    }
    std::array<std::int32_t, SettingCount> values{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<std::int32_t> value = StrToInt(QStringView(fields[i]->text()));
        if (!value) {
            ReportError(this, InvalidIntegerMessage(fields[i]->text()));
            return std::nullopt;
        }
        values[i] = *value;
    }
    // The fields keep their texts, also where the setting keeps only the low 8 bits.
    return SettingsFromValues(values);
}

void TTestForm::takeOverTest(TestFileContent&& test) {
    TakeOverTest(m_doc, std::move(test));
    showSettings();
    setCountLabel();
    setCurrentLabel();
    SpeedButton6->setEnabled(true);
    ShowQuestion(ShowVariant::Open);
}

void TTestForm::mnuOpTestClick() {
    OpenDialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    if (!OpenDialog->Execute(this)) return;
    const QString fileName = OpenDialog->fileName();
    // The whole file is read before anything of the test being edited changes, so a file
    // found damaged halfway leaves that test as it was.
    TestFileError error;
    std::optional<TestFileContent> test = ReadTestFile(fileName, &error);
    if (!test) {
        if (error.kind == TestFileError::Kind::CannotOpen)
            ReportError(this, error.message);
        else
            showError(QStringLiteral("Файл поврежден!"));
        return;
    }
    keepRecoveryCopy();
    m_doc.TestFileName = fileName;
    takeOverTest(std::move(*test));
    m_doc.TestName = TestNameFromPath(fileName);
    Label6->setText(TitleFromTestName(m_doc.TestName));
}

void TTestForm::mnuSaveClick() {
    SaveDialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    SaveDialog->setFileName(Label6->text());
    if (!SaveDialog->Execute(this)) return;
    const QString fileName = SaveDialog->fileName();
    const std::optional<TestSettings> settings = settingsFromFields();
    if (!settings) return;
    if (!confirmUnstoredQuestion()) return;
    m_doc.settings = *settings;
    QString error;
    QString notice;  // what of a replaced file's group and permissions was not kept
    if (!WriteTestFile(m_doc, fileName, &error, &notice))
        ReportError(this, error);
    else if (!notice.isEmpty())
        ReportError(this, notice);
}

void TTestForm::N2Click() {
    SaveDialog1->setInitialDir(TestsFolder(m_doc.ExeDir));
    SaveDialog1->setFileName(Label6->text());
    if (!SaveDialog1->Execute(this)) return;
    if (!confirmUnstoredQuestion()) return;
    const std::optional<QByteArray> title = ToAnsi(Label6->text());
    if (!title) {
        ReportError(this, QStringLiteral("Название теста «%1» содержит символы, которые нельзя "
                                         "записать в кодировке Windows-1251.")
                              .arg(Label6->text()));
        return;
    }
    // The name proposed is the plain test's own: a test is not replaced unasked.
    const QString fileName = SaveDialog1->fileName();
    if (!confirmReplacingTest(fileName, QStringLiteral("списком вопросов"))) return;
    QString error;
    if (!WriteQuestionList(m_doc, fileName, *title, &error)) ReportError(this, error);
}

bool TTestForm::confirmReplacingTest(const QString& fileName, const QString& replacement) {
    return !QFileInfo(fileName).isFile() || !ReadTestFile(fileName, nullptr) ||
           ConfirmYesNo(this,
                        QStringLiteral("Файл %1 содержит тест!\r\nЗаменить его %2?")
                            .arg(QFileInfo(fileName).fileName(), replacement),
                        DefaultAnswer::No);
}

}  // namespace vopralis
