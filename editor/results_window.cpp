/*
 * Shows the attempts read from a results folder, with filters, per-question shares, a list of
 * unreadable files and CSV export. refresh() starts a reading in the background; its answer
 * reaches showReading(), which replaces the model's data, rebuilds the filter lists and applies
 * them. filterChanged() is the common path after a reading or a choice: it sets the proxy first,
 * then recomputes the shares and the status from the rows the proxy lets through. The table, the
 * shares and the export thus work on the same rows.
 */
#include "editor/results_window.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/save_file.h"
#include "editor/results_filter.h"
#include "editor/results_model.h"
#include "editor/results_reader.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/widgets/keyboard_focus.h"
#include "results/attempt_table.h"
#include "results/question_shares.h"

namespace vopralis {

namespace {

// Column indexes of the shares tree; their order must match the header labels set in the
// constructor.
enum ShareColumn { ShareNumber, ShareText, ShareRight, SharePercent };

// A row of the shares, sorted by its numbers rather than their texts.
class ShareItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Number columns compare the integers kept under Qt::UserRole, so "9 %" sorts before "10 %";
    // the right-answers column goes by the count of right answers alone. An item outside a tree
    // has no sort column and falls back to column 0.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == ShareText) return text(column) < other.text(column);
        return data(column, Qt::UserRole).toInt() < other.data(column, Qt::UserRole).toInt();
    }
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeFilter(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setAccessibleName(accessibleName);
    // The lists are refilled after each reading, so the width has to follow their contents beyond
    // the first show; the minimum of 12 characters keeps a nearly empty list readable.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(12);
    return combo;
}

// Fills a filter with "all" and the values, keeping the value chosen when it is still there.
void fillCombo(QComboBox* combo, const QString& all, const QList<QPair<QString, QString>>& values) {
    // Must be taken before clear(), which drops the current item and its key.
    const QString chosen = combo->currentData().toString();
    // Clearing and adding items would emit currentIndexChanged and run filterChanged() on a
    // half-filled list. With the signals held back, the caller has to apply the filters itself, as
    // showReading() does.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(all, QString());
    for (const auto& [text, key] : values) combo->addItem(text, key);
    // findData() gives -1 when the chosen key has gone from the new reading; max turns that into
    // 0, the "all" entry.
    combo->setCurrentIndex(std::max(0, combo->findData(chosen)));
}

}  // namespace

ResultsWindow::ResultsWindow(QString testsFolder, const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_testsFolder(std::move(testsFolder)) {
    setObjectName(QStringLiteral("ResultsWindow"));
    setWindowTitle(QStringLiteral("Результаты тестирования"));
    setAccessibleName(windowTitle());

    m_model = new ResultsModel(this);
    m_filter = new ResultsFilter(this);
    // Attempts pass from the model through the filter to the table, so a row number of the table
    // is a row of the filter and needs mapToSource() before it is used with the model.
    m_filter->setSourceModel(m_model);
    m_reader = new ResultsReader(this);
    connect(m_reader, &ResultsReader::finished, this, &ResultsWindow::showReading);

    m_folderDialog = new FileDialog(FileDialogKind::Folder, this);
    m_folderDialog->setObjectName(QStringLiteral("ResultsFolderDialog"));
    m_csvDialog = new FileDialog(FileDialogKind::Save, this);
    m_csvDialog->setObjectName(QStringLiteral("ResultsCsvDialog"));
    m_csvDialog->setFilter(QStringLiteral("Файлы CSV|*.csv"));
    m_csvDialog->setDefaultExt(QStringLiteral("csv"));

    auto* folderLabel = new QLabel(QStringLiteral("&Папка результатов:"), this);
    m_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    m_folder->setObjectName(QStringLiteral("ResultsFolder"));
    m_folder->setAccessibleName(QStringLiteral("Папка результатов"));
    folderLabel->setBuddy(m_folder);
    connect(m_folder, &QLineEdit::returnPressed, this, &ResultsWindow::refresh);
    QPushButton* choose = makeButton(this, "ResultsChooseFolder", QStringLiteral("В&ыбрать..."));
    connect(choose, &QPushButton::clicked, this, &ResultsWindow::chooseFolder);
    QPushButton* refreshButton = makeButton(this, "ResultsRefresh", QStringLiteral("&Обновить"));
    connect(refreshButton, &QPushButton::clicked, this, &ResultsWindow::refresh);

    auto* classLabel = new QLabel(QStringLiteral("&Класс:"), this);
    m_classes = makeFilter(this, "ResultsClassFilter", QStringLiteral("Класс"));
    classLabel->setBuddy(m_classes);
    auto* testLabel = new QLabel(QStringLiteral("&Тест:"), this);
    m_tests = makeFilter(this, "ResultsTestFilter", QStringLiteral("Тест"));
    testLabel->setBuddy(m_tests);
    for (QComboBox* combo : {m_classes, m_tests})
        connect(combo, &QComboBox::currentIndexChanged, this, &ResultsWindow::filterChanged);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("ResultsTable"));
    m_table->setAccessibleName(QStringLiteral("Попытки учеников"));
    m_table->setModel(m_filter);
    // Enabling sorting sorts at once by the header's current column, so the call that clears the
    // sort column has to come after it.
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder);  // the reading's order until a click
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_questionsHint = new QLabel(this);
    m_questionsHint->setObjectName(QStringLiteral("ResultsQuestionsHint"));
    m_questionsHint->setWordWrap(true);
    m_questions = new QTreeWidget(this);
    m_questions->setObjectName(QStringLiteral("ResultsQuestions"));
    m_questions->setAccessibleName(QStringLiteral("Доля правильных ответов по вопросам"));
    m_questions->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Вопрос"),
                                  QStringLiteral("Правильно"), QStringLiteral("Доля")});
    m_questions->setRootIsDecorated(false);
    m_questions->setSortingEnabled(true);
    m_questions->sortByColumn(ShareNumber, Qt::AscendingOrder);
    m_questions->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the mode for all sections, which would overwrite it. The question text takes the
    // spare width, and for that the last section's own stretching is turned off below.
    m_questions->header()->setSectionResizeMode(ShareText, QHeaderView::Stretch);
    m_questions->header()->setStretchLastSection(false);
    auto* questionsPage = new QWidget(this);
    auto* questionsLayout = new QVBoxLayout(questionsPage);
    questionsLayout->addWidget(m_questionsHint);
    questionsLayout->addWidget(m_questions, 1);

    m_unread = new QListWidget(this);
    m_unread->setObjectName(QStringLiteral("ResultsUnread"));
    m_unread->setAccessibleName(QStringLiteral("Непрочитанные файлы"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ResultsTabs"));
    m_tabs->addTab(questionsPage, QStringLiteral("Вопросы теста"));
    m_tabs->addTab(m_unread, QStringLiteral("Непрочитанные файлы"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_tabs);
    // Spare height is shared 3 to 2: of 500 extra pixels the table gets 300 and the tabs 200.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("ResultsStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_saveCsv = makeButton(this, "ResultsSaveCsv", QStringLiteral("&Сохранить в CSV..."));
    connect(m_saveCsv, &QPushButton::clicked, this, &ResultsWindow::saveCsv);
    QPushButton* close = makeButton(this, "ResultsClose", QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    folderRow->addWidget(refreshButton);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(classLabel);
    filterRow->addWidget(m_classes);
    filterRow->addSpacing(12);
    filterRow->addWidget(testLabel);
    filterRow->addWidget(m_tests, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_status, 1);
    buttonRow->addWidget(m_saveCsv);
    buttonRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(filterRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttonRow);

    resize(900, 580);
    m_table->setFocus();
    ShowKeyboardFocus(*this);
    // Runs on the model's empty reading, so both lists hold their "all" entry and the questions
    // page its hint before the first answer arrives.
    fillFilters();
    showQuestionShares();
    refresh();
}

// Reads the folder named in the field at this moment. The previous attempts stay on screen until
// the answer comes.
void ResultsWindow::refresh() {
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // The note about a saved table belongs to the reading it was made from, so a new reading
    // removes it.
    m_saved.clear();
    // Comes before showStatus(), which asks the reader whether it is busy and shows the waiting
    // text on that ground.
    m_reader->read({folder}, m_testsFolder);
    showStatus();
}

void ResultsWindow::chooseFolder() {
    m_folderDialog->setInitialDir(QDir::fromNativeSeparators(m_folder->text().trimmed()));
    // A cancelled dialog leaves both the field and the shown attempts as they were.
    if (!m_folderDialog->Execute(this)) return;
    m_folder->setText(QDir::toNativeSeparators(m_folderDialog->fileName()));
    refresh();
}

void ResultsWindow::showReading(const std::shared_ptr<const ResultReading>& reading) {
    // The model goes first, because fillFilters() and showStatus() take the attempts from it and
    // not from the argument.
    m_model->setReading(reading);
    m_unread->clear();
    for (const UnreadResult& unread : reading->unread)
        m_unread->addItem(QDir::toNativeSeparators(unread.fileName) + QStringLiteral(": ") +
                          unread.reason);
    // Index 1 is the page of unread files, the second one added in the constructor; its title
    // carries their number when there are some.
    m_tabs->setTabText(
        1, reading->unread.isEmpty()
               ? QStringLiteral("Непрочитанные файлы")
               : QStringLiteral("Непрочитанные файлы (%1)").arg(reading->unread.size()));
    fillFilters();
    // fillFilters() refills the lists silently, so the proxy is brought in line here. This matters
    // when the chosen class or test has vanished and the list fell back to "all".
    filterChanged();
    emit readingShown();
}

void ResultsWindow::fillFilters() {
    // The same language and numeric order as in ResultsFilter, so class 5 is listed before class
    // 10.
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);
    QStringList classes;
    QMap<QString, QString> titles;  // file name -> the title its attempts give
    for (const ReadAttempt& attempt : m_model->reading().attempts) {
        if (!classes.contains(attempt.record.pupilClass)) classes << attempt.record.pupilClass;
        // The lookup inserts an empty title for a new file, and the first attempt with a non-empty
        // title then fills it. Later attempts with a different title do not change it, so each
        // test file gets a single entry.
        QString& title = titles[attempt.record.testFileName];
        if (title.isEmpty()) title = attempt.record.testTitle;
    }
    std::sort(classes.begin(), classes.end(), collator);
    QList<QPair<QString, QString>> classItems;
    for (const QString& pupilClass : classes)
        classItems.append({ShownText(pupilClass), pupilClass});
    QList<QPair<QString, QString>> testItems;
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        // A test whose attempts carry no title is listed under its file name. The file name also
        // follows in brackets, which tells apart two files with the same title; the key stays the
        // raw file name that the filter compares.
        const QString title = ShownText(it.value().isEmpty() ? it.key() : it.value());
        testItems.append({QStringLiteral("%1 (%2)").arg(title, ShownText(it.key())), it.key()});
    }
    // The map is ordered by file name, whereas the teacher sees titles, so the entries are sorted
    // again by the text shown.
    std::sort(testItems.begin(), testItems.end(),
              [&collator](const auto& a, const auto& b) { return collator(a.first, b.first); });
    fillCombo(m_classes, QStringLiteral("Все классы"), classItems);
    fillCombo(m_tests, QStringLiteral("Все тесты"), testItems);
}

void ResultsWindow::filterChanged() {
    // Both filters are set before the two calls below, since these count the rows the proxy
    // accepts.
    m_filter->setClass(m_classes->currentData().toString());
    m_filter->setTest(m_tests->currentData().toString());
    showQuestionShares();
    showStatus();
}

void ResultsWindow::showQuestionShares() {
    m_questions->clear();
    // Shares make sense for the questions of a single test, so without a chosen one the tree stays
    // empty and disabled and the hint asks for a choice.
    if (m_filter->testShown().isEmpty()) {
        m_questionsHint->setText(QStringLiteral(
            "Выберите тест, чтобы увидеть, какая доля учеников ответила на каждый его вопрос "
            "правильно."));
        m_questions->setEnabled(false);
        return;
    }
    // Pointers into the model's current reading: they hold until the next setReading() and are
    // used within this call alone. The chosen class narrows them as well, because the rows come
    // from the proxy.
    QList<const AttemptRecord*> attempts;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        attempts.append(
            &m_model->attempt(m_filter->mapToSource(m_filter->index(row, 0)).row()).record);
    const QString pupilClass = m_classes->currentData().toString();
    m_questionsHint->setText(QStringLiteral("%1, попыток: %2; прерванные учтены по данным ответам.")
                                 .arg(pupilClass.isEmpty()
                                          ? QStringLiteral("Все классы")
                                          : QStringLiteral("Класс ") + ShownText(pupilClass))
                                 .arg(attempts.size()));
    m_questions->setEnabled(true);
    for (const QuestionShare& share : ShareOfRightAnswers(attempts)) {
        // The tree sorts while it is filled, so an item may move as its cells are set; it is
        // reached through its pointer, never by row.
        auto* item = new ShareItem(m_questions);
        item->setText(ShareNumber, QString::number(share.number));
        // Each number column gets its integer beside the text, since ShareItem compares these and
        // not the texts.
        item->setData(ShareNumber, Qt::UserRole, share.number);
        item->setText(ShareText, ShownText(share.text));
        item->setToolTip(ShareText, share.text);
        item->setText(ShareRight, QStringLiteral("%1 из %2").arg(share.right).arg(share.asked));
        item->setData(ShareRight, Qt::UserRole, share.right);
        item->setText(SharePercent, QStringLiteral("%1 %").arg(share.percent()));
        item->setData(SharePercent, Qt::UserRole, share.percent());
        for (int column : {ShareNumber, ShareRight, SharePercent})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ResultsWindow::showStatus() {
    // During a reading the rows on screen are about to be replaced, so saving is off. Changing a
    // filter meanwhile ends here too and keeps the waiting text.
    if (m_reader->isReading()) {
        m_status->setText(QStringLiteral("Чтение папки…"));
        m_saveCsv->setEnabled(false);
        return;
    }
    const ResultReading& reading = m_model->reading();
    // With 30 attempts read and 12 passing the filters the text gives 30 and 12; the parts about
    // unread files and the saved table are added when there is something to tell.
    QString text = QStringLiteral("Попыток: %1, показано: %2.")
                       .arg(reading.attempts.size())
                       .arg(m_filter->rowCount());
    if (!reading.unread.isEmpty())
        text += QStringLiteral(" Не прочитано файлов: %1.").arg(reading.unread.size());
    if (!m_saved.isEmpty())
        text += QStringLiteral(" Таблица сохранена: %1.").arg(QDir::toNativeSeparators(m_saved));
    m_status->setText(text);
    // With all rows filtered out there is nothing to save.
    m_saveCsv->setEnabled(m_filter->rowCount() > 0);
}

void ResultsWindow::saveCsv() {
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // Beside the results folder: a table inside it would be one more file that is no result.
    if (m_csvDialog->fileName().isEmpty()) {
        // cleanPath() drops a trailing slash, without which path() would give the folder itself:
        // "D:/School/Results/" becomes "D:/School/Results", whose path is "D:/School". The
        // suggestion is made while the dialog has no file name yet, so a later save starts from
        // the name used before.
        m_csvDialog->setInitialDir(QFileInfo(QDir::cleanPath(folder)).path());
        m_csvDialog->setFileName(QStringLiteral("Результаты.csv"));
    }
    if (!m_csvDialog->Execute(this)) return;
    const QString fileName = m_csvDialog->fileName();
    // Any file the reader recognises as an attempt is refused as a target, even if the dialog let
    // the teacher pick it, so a table cannot replace a pupil's work.
    if (ReadResultFile(fileName, nullptr)) {
        ReportError(this, QStringLiteral("Файл «%1» — результат ученика. Таблица не записана "
                                         "поверх него: выберите другое имя.")
                              .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    // Taken through the proxy, so the file holds the rows shown, in the order shown, and not the
    // whole reading.
    QList<const ReadAttempt*> rows;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        rows.append(&m_model->attempt(m_filter->mapToSource(m_filter->index(row, 0)).row()));
    const QByteArray bytes = AttemptsCsv(rows);
    QString error;
    // The callback reports failure when fewer bytes were written than the table has. On failure
    // the error is shown and m_saved keeps its value, so the status does not announce this file.
    if (!SaveFileAtomically(
            fileName,
            [&bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
            &error)) {
        ReportError(this, error);
        return;
    }
    // Kept for the status line until the next refresh().
    m_saved = fileName;
    showStatus();
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget window, unlike QDialog, does not close on Escape by itself. Other keys go on
    // to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vopralis
