#pragma once

// "Импорт из документа": every question of a teacher's document as it was understood (its
// text, answers, the correct one, the picture, or the reason it will be left out), each with
// a check box, and what was skipped. Nothing is added to the test by this window: the
// teacher unticks what is not wanted and chooses "Загрузить".

#include <QDialog>
#include <QSet>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vopralis {

struct ImportOutcome;
struct RecognizedDocument;

class DocumentImportWindow : public QDialog {
    Q_OBJECT
public:
    // `preview`: the questions converted for a test without their pictures, for the reasons
    // of those that will be left out and the characters that Windows-1251 cannot hold.
    DocumentImportWindow(QWidget* owner, const QString& fileName,
                         const RecognizedDocument& document, const ImportOutcome& preview);

    // The numbers (ReadQuestion::number) of the ticked questions.
    QSet<int> chosen() const;

private:
    void updateLoadButton();

    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QPushButton* m_load = nullptr;
};

}  // namespace vopralis
