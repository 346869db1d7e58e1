// Opening and saving tests, the question list export, and the settings a save takes.

#include <QFileInfo>
#include <QLineEdit>

#include "core/ansi.h"
#include "core/str_to_int.h"
#include "core/system_reasons.h"
#include "document/file_format.h"
#include "document/question_list.h"
#include "editor/form.h"
#include "editor/unstored_work.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"

namespace vopralis {

SettingTexts TTestForm::settingTexts() const { return settingFieldTexts(); }

std::optional<TestSettings> TTestForm::settingsForWriting() {
    const ParsedSettings parsed = ParseSettingTexts(settingTexts());
    if (parsed.failure == ParsedSettings::Failure::EmptyField)
        showError(QStringLiteral("Заполните поля норм времени и оценок!"));
    else if (parsed.failure == ParsedSettings::Failure::NotANumber)
        ReportError(this, InvalidIntegerMessage(parsed.badText));
    // The fields keep their texts, also where the setting keeps only the low 8 bits.
    return parsed.settings;
}

void TTestForm::mnuOpTestClick() {
    if (!m_unstored->leaveTest()) return;
    OpenDialog->setInitialDir(m_session->testsFolder());
    if (!OpenDialog->Execute(this)) return;
    readTestFile(OpenDialog->fileName());
}

bool TTestForm::openTestFile(const QString& fileName) {
    bool opened = false;
    RunCommand(this, [&] { opened = m_unstored->leaveTest() && readTestFile(fileName); });
    return opened;
}

bool TTestForm::readTestFile(const QString& fileName) {
    // The whole file is read before anything of the test being edited changes, so a file
    // found damaged halfway leaves that test as it was.
    TestFileError error;
    std::optional<TestFileContent> test = ReadTestFile(fileName, &error);
    if (!test) {
        if (error.kind == TestFileError::Kind::CannotOpen)
            ReportError(this, RussianSystemReasons(error.message));
        else
            showError(QStringLiteral("Файл поврежден!"));
        return false;
    }
    m_session->openTest(std::move(*test), fileName);
    return true;
}

void TTestForm::mnuSaveTestClick() { saveTest(); }

void TTestForm::mnuSaveClick() { saveTestAs(); }

bool TTestForm::saveTest() {
    const QString fileName = m_session->document().TestFileName;
    return fileName.isEmpty() ? saveTestAs() : writeTest(fileName);
}

bool TTestForm::saveTestAs() {
    // The file last opened or saved is proposed with its own type; a test of no file yet
    // by its title, as a coded test.
    const QString last = m_session->document().TestFileName;
    SaveDialog->setInitialDir(last.isEmpty() ? m_session->testsFolder()
                                             : QFileInfo(last).absolutePath());
    SaveDialog->setFileName(last.isEmpty() ? Label6->text() : QFileInfo(last).completeBaseName());
    if (!last.isEmpty())
        SaveDialog->setFilterIndex(VariantForFileName(last) == TestFileVariant::Plain ? 1 : 0);
    if (!SaveDialog->Execute(this)) return false;
    return writeTest(SaveDialog->fileName());
}

bool TTestForm::writeTest(const QString& fileName) {
    const std::optional<TestSettings> settings = settingsForWriting();
    if (!settings) return false;
    if (!confirmUnstoredQuestion()) return false;
    m_session->setSettings(*settings);
    QString error;
    QString notice;  // what of a replaced file's group and permissions was not kept
    // A copy (it shares the texts): the session itself says that the test is saved, so that
    // those who follow Modified hear of it.
    TestDocument written = m_session->document();
    if (!WriteTestFile(written, fileName, &error, &notice)) {
        ReportError(this, RussianSystemReasons(error));
        return false;
    }
    m_session->savedAs(fileName);
    if (!notice.isEmpty()) ReportError(this, notice);
    return true;
}

void TTestForm::N2Click() {
    SaveDialog1->setInitialDir(m_session->testsFolder());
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
    if (!WriteQuestionList(m_session->document(), fileName, *title, &error))
        ReportError(this, RussianSystemReasons(error));
}

bool TTestForm::confirmReplacingTest(const QString& fileName, const QString& replacement) {
    return !QFileInfo(fileName).isFile() || !ReadTestFile(fileName, nullptr) ||
           ConfirmYesNo(this,
                        QStringLiteral("Файл %1 содержит тест!\r\nЗаменить его %2?")
                            .arg(QFileInfo(fileName).fileName(), replacement),
                        DefaultAnswer::No);
}

bool TTestForm::confirmUnstoredQuestion() { return m_unstored->storeBeforeWriting(); }

bool TTestForm::leaveTest() { return m_unstored->leaveTest(); }

void TTestForm::mnuStoreQuestionClick() {
    // Text typed into an empty test becomes its question 1, as a new question's first steps
    // would make it, then stored.
    if (m_session->typedIntoEmptyTest()) addQuestion(EditSession::Place::AtEnd);
    m_session->storeQuestionOnScreen();
}

}  // namespace vopralis
