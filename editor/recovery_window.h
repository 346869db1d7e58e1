#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "document/recovery_copies.h"

class QPushButton;
class QTreeWidget;

namespace vopralis {

// A copy's time as the editor shows it: local, to the second.
QString RecoveryTimeText(const QDateTime& time);

// "Восстановить тест": the recovery copies, newest first, with their time, title and number
// of questions; the chosen one is opened by the editor.
class RecoveryWindow : public QDialog {
    Q_OBJECT
public:
    explicit RecoveryWindow(QList<RecoveryCopy> copies, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    // The copy selected when the window was accepted; nothing otherwise.
    std::optional<RecoveryCopy> chosen() const;

private:
    QList<RecoveryCopy> m_copies;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
};

}  // namespace vopralis
