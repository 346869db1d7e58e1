#pragma once

// "Импорт из документа": every question of a teacher's document as it was understood (its
// text, answers, the correct one, the picture, or the reason it will be left out), each with
// a check box, and what was skipped. The pictures are decoded by the picture helper one after
// another while the window is open, and each shows, small, when it is ready. Nothing is added to
// the test by this window: the teacher unticks what is not wanted and chooses "Загрузить".

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QSet>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vopralis {

class BackgroundPictureLoader;
struct ImportOutcome;
struct PictureResult;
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

    ~DocumentImportWindow() override;

private:
    // A question's picture waiting for the helper, and the line of the list that shows it.
    struct PendingPicture {
        QTreeWidgetItem* line;
        QByteArray data;
        QString name;
    };

    void updateLoadButton();
    void loadNextPicture();
    void showPicture(QTreeWidgetItem* line, const QString& name, const PictureResult& result);

    QList<PendingPicture> m_pictures;
    BackgroundPictureLoader* m_loader = nullptr;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QPushButton* m_load = nullptr;
};

}  // namespace vopralis
