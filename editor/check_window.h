#pragma once

#include <QList>
#include <QWidget>

#include "document/checker.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vopralis {

// "Проверка теста": a tool window of the editor (kept above it, so that it stays in sight
// while the teacher types) that lists the findings of the test, one line each, "Вопрос N:
// message" (or "Тест: message"), grouped by question with errors first. Enter or a
// double-click on a line asks for its question, or for the setting of a line of the test;
// the window itself changes nothing.
class CheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit CheckWindow(QWidget* parent = nullptr);

    // Shows these findings in their order; the line that had the cursor keeps it when it is
    // still there.
    void setFindings(const QList<Finding>& findings);
    const QList<Finding>& findings() const { return m_findings; }

    QLabel* summary() const { return m_summary; }
    QListWidget* list() const { return m_list; }

    // The line of a finding as the list shows it.
    static QString lineText(const Finding& finding);

signals:
    // A line of question n (1..100) was chosen.
    void questionChosen(int n);
    // A line of the whole test (a setting's finding) was chosen.
    void testFindingChosen(const Finding& finding);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(QListWidgetItem* item);

    QList<Finding> m_findings;
    QLabel* m_summary = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace vopralis
