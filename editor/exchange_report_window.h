#pragma once

// The report of an export or an import: what went through, what was left out and why. Also
// the window in which the teacher decides on what was found before the work goes on.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QDialogButtonBox;
class QPushButton;

namespace vopralis {

class ExchangeReportWindow : public QDialog {
    Q_OBJECT
public:
    // With an empty acceptText the window only reports and has one button "OK"; otherwise it
    // asks: a button with acceptText (the dialog's accept) and "Отмена" (its reject).
    ExchangeReportWindow(QWidget* owner, const QString& caption, const QStringList& lines,
                         const QString& acceptText = {});

    // The window's result when the teacher took the button of addAlternative.
    static constexpr int AlternativeResult = 2;
    // A second way on, between the accept button and "Отмена", for a window that asks.
    QPushButton* addAlternative(const QString& text);

    QString text() const;
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }            // nullptr when only reporting
    QPushButton* alternativeButton() const { return m_alternative; }  // nullptr when none

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_alternative = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

}  // namespace vopralis
