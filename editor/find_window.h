#pragma once

// "Найти" and "Найти и заменить": a window beside the editor with the text to find, the text
// to put instead, where to look, and whether case and ё count. It only asks; the find
// controller does the finding.

#include <QWidget>

#include "session/text_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vopralis {

class FindWindow : public QWidget {
    Q_OBJECT
public:
    explicit FindWindow(QWidget* parent = nullptr);

    // With the replacing row, or without it; the text to find gets the focus.
    void open(bool replacing);
    // The options as set; the pattern in Windows-1251 (the fields take nothing else).
    SearchOptions options() const;
    QByteArray replacement() const;
    void setStatus(const QString& text);

signals:
    void findNext();
    void findPrevious();
    void replaceOne();
    void replaceAll();

private:
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QLabel* m_replaceLabel = nullptr;
    QComboBox* m_scope = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_foldYo = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_replaceOne = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace vopralis
