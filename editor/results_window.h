#pragma once

#include <QWidget>
#include <memory>

#include "results/result_folder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTabWidget;
class QTreeWidget;

namespace vopralis {

class FileDialog;
class ResultsFilter;
class ResultsModel;
class ResultsReader;

// "Результаты тестирования": the pupils' attempts of a results folder as a table, sortable by
// any column and filtered by class and by test; for a chosen test the share of right answers
// to each question; the files that could not be read with their reasons; "Сохранить в CSV..."
// writes the rows shown. The folder is read off the window's thread.
class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    // testsFolder: where the attempts' tests are looked up (Answer); folder: read first.
    ResultsWindow(QString testsFolder, const QString& folder, QWidget* parent = nullptr);

    // Reads the folder typed in the folder field again.
    void refresh();

signals:
    // The table shows what the last read found.
    void readingShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseFolder();
    void showReading(const std::shared_ptr<const ResultReading>& reading);
    void fillFilters();
    void filterChanged();
    void showQuestionShares();
    void showStatus();
    void saveCsv();

    QString m_testsFolder;
    ResultsModel* m_model = nullptr;
    ResultsFilter* m_filter = nullptr;
    ResultsReader* m_reader = nullptr;
    FileDialog* m_folderDialog = nullptr;
    FileDialog* m_csvDialog = nullptr;
    QLineEdit* m_folder = nullptr;
    QComboBox* m_classes = nullptr;
    QComboBox* m_tests = nullptr;
    QTableView* m_table = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_questionsHint = nullptr;
    QTreeWidget* m_questions = nullptr;
    QListWidget* m_unread = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_saveCsv = nullptr;
    QString m_saved;  // the file the rows were last saved to, for the status
};

}  // namespace vopralis
