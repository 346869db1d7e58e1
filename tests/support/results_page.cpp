/*
 * Gives a test typed handles to the parts of a results window and turns what they show into plain
 * strings. The constructor looks the parts up once by object name and keeps bare pointers, so a
 * page must not be used after its window is gone. Texts are read from the models and items behind
 * the views, while clicks and key presses go through QTest to the widgets.
 */
#include "results_page.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "platform/file_dialog.h"

namespace vopralis::testing {

namespace {

// findChild matches the type as well as the name, so a part that changed its class counts as
// missing too. qFatal ends the process, so callers need no null check.
template <typename T>
T* part(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) qFatal("The results window has no %s", name);
    return found;
}

}  // namespace

// Looks only at the editor's direct children; a widget of that name nested deeper is not found.
QWidget* ResultsPage::find(QWidget& editor) {
    return editor.findChild<QWidget*>(QStringLiteral("ResultsWindow"), Qt::FindDirectChildrenOnly);
}

ResultsPage::ResultsPage(QWidget& w)
    : window(w),
      folder(part<QLineEdit>(w, "ResultsFolder")),
      chooseFolder(part<QPushButton>(w, "ResultsChooseFolder")),
      refresh(part<QPushButton>(w, "ResultsRefresh")),
      classes(part<QComboBox>(w, "ResultsClassFilter")),
      tests(part<QComboBox>(w, "ResultsTestFilter")),
      table(part<QTableView>(w, "ResultsTable")),
      tabs(part<QTabWidget>(w, "ResultsTabs")),
      questionsHint(part<QLabel>(w, "ResultsQuestionsHint")),
      questions(part<QTreeWidget>(w, "ResultsQuestions")),
      unread(part<QListWidget>(w, "ResultsUnread")),
      status(part<QLabel>(w, "ResultsStatus")),
      saveCsv(part<QPushButton>(w, "ResultsSaveCsv")),
      close(part<QPushButton>(w, "ResultsClose")),
      folderDialog(part<FileDialog>(w, "ResultsFolderDialog")),
      csvDialog(part<FileDialog>(w, "ResultsCsvDialog")) {}

// Only the start of the status text is watched, so the status must already show the reading when
// this is called; otherwise it returns true at once, with the old contents still in the table.
bool ResultsPage::waitForReading() const {
    return QTest::qWaitFor([this] { return !status->text().startsWith(QStringLiteral("Чтение")); },
                           10000);
}

QList<QStringList> ResultsPage::rows() const {
    QList<QStringList> texts;
    // The model comes from the view itself, so if a proxy sorts or filters, the rows follow it.
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        texts << cells;
    }
    return texts;
}

QStringList ResultsPage::column(int column) const {
    QStringList texts;
    // value() gives an empty string for a column the row does not have, where operator[] would
    // assert or read out of range.
    for (const QStringList& row : rows()) texts << row.value(column);
    return texts;
}

QList<QStringList> ResultsPage::shares() const {
    QList<QStringList> texts;
    for (int i = 0; i < questions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = questions->topLevelItem(i);
        texts << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)};
    }
    return texts;
}

QStringList ResultsPage::unreadLines() const {
    QStringList texts;
    for (int i = 0; i < unread->count(); ++i) texts << unread->item(i)->text();
    return texts;
}

namespace {

// sectionViewportPosition allows for scrolling, so the point fits the viewport, which is the
// widget that takes the mouse events. The middle keeps clear of the resize handles at the edges: a
// section at 120, 80 wide, is clicked at 160.
void clickSection(QHeaderView* header, int column) {
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

void ResultsPage::clickHeading(int column) const {
    clickSection(table->horizontalHeader(), column);
}

void ResultsPage::clickShareHeading(int column) const { clickSection(questions->header(), column); }

// Home starts from the first item, whatever was chosen before. Each turn compares before pressing
// Down, so the first item needs no step; the comparison after the loop covers the state after the
// last press. On failure the filter is left on another item.
bool ResultsPage::choose(QComboBox* filter, const QString& text) const {
    filter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(filter, Qt::Key_Home);
    for (int i = 0; i < filter->count(); ++i) {
        if (filter->currentText() == text) return true;
        QTest::keyClick(filter, Qt::Key_Down);
    }
    return filter->currentText() == text;
}

void ResultsPage::click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace vopralis::testing
