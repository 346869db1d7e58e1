#pragma once

// "Импорт из документа..." in "Сервис", after "Импорт вопросов...": questions of a teacher's
// Word, OpenDocument or plain text file (and, through LibreOffice, .doc and .rtf) shown in
// the window "Импорт из документа" first; the ticked ones are added after the last question
// as one step of the history, and a report ends it.

#include <QObject>

namespace vopralis {

class FileDialog;
class TTestForm;

class DocumentImportController : public QObject {
    Q_OBJECT
public:
    explicit DocumentImportController(TTestForm& form);

    // Reads the file and shows its questions in "Импорт из документа", once the question on
    // screen has been left: the ticked ones are added. Also for a document chosen for
    // "Импорт вопросов...".
    void importFile(const QString& fileName);

private:
    void import();

    TTestForm& m_form;
    FileDialog* m_dialog = nullptr;
};

}  // namespace vopralis
