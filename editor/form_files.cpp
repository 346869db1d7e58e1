// Opening and saving tests, and the question list export.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "document/file_format.h"
#include "document/question_list.h"
#include "editor/form.h"
#include "editor/title_text.h"
#include "platform/core/ansi.h"
#include "platform/core/str_to_int.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

void TTestForm::showSettings() {
    const TestSettings& s = m_doc.settings;
    EdNumAns->setText(QString::number(s.AskCount));
    EdTime->setText(QString::number(s.TestTime));
    EdBall4->setText(QString::number(s.Grade5Percent));
    EdBall3->setText(QString::number(s.Grade4Percent));
    EdBall2->setText(QString::number(s.Grade3Percent));
}

void TTestForm::mnuOpTestClick() {
    OpenDialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    if (!OpenDialog->Execute(this)) return;
    const QString fileName = OpenDialog->fileName();
    m_doc.TestFileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportError(this, QStringLiteral("Не удается открыть файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return;
    }
    // The whole file is read before anything of the test being edited changes, so a file
    // found damaged halfway leaves that test as it was.
    TestFileReader reader(file, VariantForFileName(fileName));
    TestSettings settings;
    QuestionTable table;
    std::uint8_t count = 0;
    const bool read = reader.ReadTestHeader(settings) && reader.ReadTestRecords(table, count);
    file.close();
    if (!read) {
        showError(QStringLiteral("Файл поврежден!"));
        return;
    }
    m_doc.settings = settings;
    showSettings();
    m_doc.table = table;
    m_doc.QuestionCount = count;
    m_doc.CurrentQuestion = 1;
    setCountLabel();
    setCurrentLabel();
    SpeedButton6->setEnabled(true);
    ShowQuestion(ShowVariant::Open);
    m_doc.TestName = TestNameFromPath(fileName);
    Label6->setText(TitleFromTestName(m_doc.TestName));
}

void TTestForm::mnuSaveClick() {
    SaveDialog->setInitialDir(TestsFolder(m_doc.ExeDir));
    SaveDialog->setFileName(Label6->text());
    if (!SaveDialog->Execute(this)) return;
    const QString fileName = SaveDialog->fileName();
    QLineEdit* const fields[] = {EdNumAns, EdTime, EdBall4, EdBall3, EdBall2};
    for (QLineEdit* field : fields) {
        if (field->text().isEmpty()) {
            showError(QStringLiteral("Заполните поля норм времени и оценок!"));
            return;
        }
    }
    std::int32_t values[std::size(fields)];
    for (size_t i = 0; i < std::size(fields); ++i) {
        const std::optional<std::int32_t> value = StrToInt(QStringView(fields[i]->text()));
        if (!value) {
            ReportError(this, InvalidIntegerMessage(fields[i]->text()));
            return;
        }
        values[i] = *value;
    }
    // The four small settings keep only the low 8 bits; the fields keep their texts.
    m_doc.settings.AskCount = static_cast<std::uint8_t>(values[0]);
    m_doc.settings.TestTime = values[1];
    m_doc.settings.Grade5Percent = static_cast<std::uint8_t>(values[2]);
    m_doc.settings.Grade4Percent = static_cast<std::uint8_t>(values[3]);
    m_doc.settings.Grade3Percent = static_cast<std::uint8_t>(values[4]);
    QString error;
    if (!WriteTestFile(m_doc, fileName, &error)) ReportError(this, error);
}

void TTestForm::N2Click() {
    SaveDialog1->setInitialDir(TestsFolder(m_doc.ExeDir));
    SaveDialog1->setFileName(Label6->text());
    if (!SaveDialog1->Execute(this)) return;
    const std::optional<QByteArray> title = ToAnsi(Label6->text());
    if (!title) {
        ReportError(this, QStringLiteral("Название теста «%1» содержит символы, которые нельзя "
                                         "записать в кодировке Windows-1251.")
                              .arg(Label6->text()));
        return;
    }
    QString error;
    if (!WriteQuestionList(m_doc, SaveDialog1->fileName(), *title, &error))
        ReportError(this, error);
}

}  // namespace vopralis
