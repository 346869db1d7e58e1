/*
 * Lists saved copies in a modal-style dialog and hands the picked one back to the caller by value.
 * The constructor builds one row per entry of m_copies in the same order, and chosen() relies on
 * that order to turn the current row back into a copy. Accepting by the button or by activating a
 * row only sets the dialog's result, so chosen() is to be asked after the dialog has ended.
 */
#include "editor/recovery_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

// RecoveryWriter stamps copies in UTC, hence the conversion: 09:05:07 UTC reads 12:05:07 on a
// machine at UTC+3.
QString RecoveryTimeText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

RecoveryWindow::RecoveryWindow(QList<RecoveryCopy> copies, QWidget* parent)
    : QDialog(parent), m_copies(std::move(copies)) {
    setObjectName(QStringLiteral("RecoveryWindow"));
    setWindowTitle(QStringLiteral("Восстановить тест"));
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(m_copies.isEmpty() ? QStringLiteral("Резервных копий нет.")
                                      : QStringLiteral("Резервные копии теста, новые сверху:"),
                   this);
    note->setTextFormat(Qt::PlainText);
    layout->addWidget(note);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("RecoveryList"));
    m_list->setAccessibleName(QStringLiteral("Список резервных копий"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Время"), QStringLiteral("Название"), QStringLiteral("Вопросов")});
    // Rows must stay in the order of m_copies: the list is not sortable, and an item keeps no key
    // to its copy besides its position.
    for (const RecoveryCopy& copy : m_copies) {
        auto* item = new QTreeWidgetItem(
            m_list, {RecoveryTimeText(copy.time), copy.title, QString::number(copy.questionCount)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(460);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(QStringLiteral("Открыть"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("RecoveryOpen"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    auto enableOpen = [this] { m_open->setEnabled(m_list->currentItem() != nullptr); };
    connect(m_list, &QTreeWidget::currentItemChanged, this, enableOpen);
    // Comes after the connection above, so selecting the first row already updates the button.
    if (!m_copies.isEmpty()) m_list->setCurrentItem(m_list->topLevelItem(0));
    // An empty list never emits currentItemChanged, so this direct call is what disables the
    // button then.
    enableOpen();
    ShowKeyboardFocus(*this);
    m_list->setFocus();
}

// The result is checked first because a row is already current when the window opens, so a
// cancelled dialog would otherwise yield a copy.
std::optional<RecoveryCopy> RecoveryWindow::chosen() const {
    if (result() != QDialog::Accepted || !m_list->currentItem()) return std::nullopt;
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_copies.size()) return std::nullopt;
    return m_copies[row];
}

}  // namespace vopralis
