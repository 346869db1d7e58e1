/*
 * Fills and runs the window that lists a test's findings. New data comes in through setFindings,
 * which stores the findings, rebuilds the list from them and puts the cursor back. A chosen line
 * goes the other way: choose turns the list item into a question number or a stored finding and
 * sends it out as a signal. Row r of the list has to stay entry r of m_findings for that lookup,
 * so one call replaces both and the list is left unsorted.
 */
#include "editor/check_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

namespace {

// Each item carries its finding's question number here; 0 or less stands for the test as a whole.
constexpr int kQuestionRole = Qt::UserRole;

QString summaryText(const QList<Finding>& findings) {
    // Whatever is not an Error counts as a warning: 5 findings with 2 errors give 2 and 3.
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    });
    if (findings.isEmpty()) return QStringLiteral("Замечаний нет.");
    return QStringLiteral("Ошибок: %1, предупреждений: %2.")
        .arg(errors)
        .arg(findings.size() - errors);
}

}  // namespace

CheckWindow::CheckWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(QStringLiteral("Проверка теста"));
    setAccessibleName(windowTitle());

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("CheckSummary"));
    m_summary->setTextFormat(Qt::PlainText);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CheckList"));
    m_list->setAccessibleName(QStringLiteral("Замечания"));
    m_list->setAccessibleDescription(
        QStringLiteral("Enter или двойной щелчок показывает вопрос замечания"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_summary->setBuddy(m_list);
    // Enter and a double-click both activate a line.
    connect(m_list, &QListWidget::itemActivated, this, &CheckWindow::choose);

    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("CheckClose"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_close);
    // Giving the window the focus puts it into the list, so the arrow keys work at once.
    setFocusProxy(m_list);
    resize(520, 340);
    ShowKeyboardFocus(*this);
    // Needs the label and the list, so it comes after both are made; it gives the summary its text
    // for an empty list.
    setFindings({});
}

QString CheckWindow::lineText(const Finding& finding) {
    const QString where = finding.question > 0 ? QStringLiteral("Вопрос %1").arg(finding.question)
                                               : QStringLiteral("Тест");
    // The message is appended, not passed through arg, so a "%1" inside it stays as it is.
    return where + QStringLiteral(": ") + finding.message;
}

void CheckWindow::setFindings(const QList<Finding>& findings) {
    // Row and text are read before clear(), which deletes the items.
    const int row = m_list->currentRow();
    const QString current = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    m_findings = findings;
    m_list->clear();
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    int keep = -1;
    for (const Finding& f : findings) {
        const bool error = f.severity == Severity::Error;
        // Given the list as its parent, the item appends itself, so its row is count() - 1 below.
        auto* item = new QListWidgetItem(error ? errorIcon : warningIcon, lineText(f), m_list);
        item->setData(kQuestionRole, f.question);
        // The icon is not read aloud: the severity goes into the text a screen reader reads.
        const QString spoken = SeverityName(f.severity) + QStringLiteral(". ") + item->text();
        item->setData(Qt::AccessibleTextRole, spoken);
        item->setToolTip(spoken);
        // The first line with the same text wins when several are equal.
        if (keep < 0 && item->text() == current) keep = m_list->count() - 1;
    }
    m_summary->setText(summaryText(findings));
    // With no lines the clamp below would get an upper bound of -1, under its lower one.
    if (m_list->count() == 0) return;
    // The old line is gone, so the cursor stays near its place: row 4 with 3 lines left becomes
    // row 2, and -1 (no cursor before) becomes row 0.
    if (keep < 0) keep = std::clamp(row, 0, m_list->count() - 1);
    m_list->setCurrentRow(keep);
}

void CheckWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CheckWindow::choose(QListWidgetItem* item) {
    const int n = item->data(kQuestionRole).toInt();
    if (n > 0)
        emit questionChosen(n);
    else if (const int row = m_list->row(item); row >= 0 && row < m_findings.size())
        emit testFindingChosen(m_findings[row]);
}

}  // namespace vopralis
