#pragma once

// The window "Результаты тестирования" as a test sees it: its parts found by object name,
// the table as shown, and real input on its controls.

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QWidget;

namespace vopralis {

class FileDialog;

namespace testing {

class ResultsPage {
public:
    // The window made by "Результаты тестирования...": null until the first use.
    static QWidget* find(QWidget& editor);
    // Fails the running test (qFatal) when a part is missing.
    explicit ResultsPage(QWidget& window);

    QWidget& window;
    QLineEdit* folder;
    QPushButton* chooseFolder;
    QPushButton* refresh;
    QComboBox* classes;
    QComboBox* tests;
    QTableView* table;
    QTabWidget* tabs;
    QLabel* questionsHint;
    QTreeWidget* questions;
    QListWidget* unread;
    QLabel* status;
    QPushButton* saveCsv;
    QPushButton* close;
    FileDialog* folderDialog;
    FileDialog* csvDialog;

    // Waits until the folder is read and shown; false after 10 s.
    bool waitForReading() const;
    // The table as shown, row by row, and one of its columns.
    QList<QStringList> rows() const;
    QStringList column(int column) const;
    // The per-question shares as shown: number, question, "K из M", percent.
    QList<QStringList> shares() const;
    QStringList unreadLines() const;

    // A click on a column's heading of the table, or of the shares, as a teacher sorts.
    void clickHeading(int column) const;
    void clickShareHeading(int column) const;
    // Chooses an item of a filter with the keyboard, as a teacher does: the arrow keys over
    // the focused box until it shows `text`; false when it has no such item.
    bool choose(QComboBox* filter, const QString& text) const;
    void click(QPushButton* button) const;
};

}  // namespace testing
}  // namespace vopralis
