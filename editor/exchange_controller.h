#pragma once

// The exchange with learning systems in "Сервис": the test's questions exported to Moodle
// XML, GIFT and Aiken, and questions imported after the last one from such files or from
// another test (the format told by the content). An export
// checks the test first and lets the teacher leave out the questions with errors or stop; a
// report window ends each.

#include <QObject>
#include <array>

namespace vopralis {

enum class ExchangeFormat;
class FileDialog;
class TTestForm;

class ExchangeController : public QObject {
    Q_OBJECT
public:
    explicit ExchangeController(TTestForm& form);

signals:
    // The file chosen for "Импорт вопросов..." is a teacher's own document (a numbered plain
    // text no exchange format reads, a DOCX, an ODT): it goes to "Импорт из документа".
    void documentChosen(const QString& fileName);

private:
    void exportTo(int format);  // index in the table of export formats
    void import();

    TTestForm& m_form;
    std::array<FileDialog*, 3> m_exportDialogs{};  // Moodle XML, GIFT, Aiken
    FileDialog* m_importDialog = nullptr;
};

}  // namespace vopralis
