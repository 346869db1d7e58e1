/*
 * Shows a list of lines read-only above a row of buttons and turns the button pressed into the
 * dialog's result. The constructor builds one button, or an accept and reject pair, depending on
 * acceptText, and the button box's signals end the dialog through accept or reject. A further
 * button, when added afterwards, ends it through done with a code of its own.
 */
#include "editor/exchange_report_window.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

ExchangeReportWindow::ExchangeReportWindow(QWidget* owner, const QString& caption,
                                           const QStringList& lines, const QString& acceptText)
    : QDialog(owner) {
    setObjectName(QStringLiteral("ExchangeReportWindow"));
    setWindowTitle(caption);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("ReportText"));
    m_text->setAccessibleName(QStringLiteral("Текст отчёта"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setPlainText(lines.join(u'\n'));
    auto* buttons = m_buttons = new QDialogButtonBox(this);
    if (acceptText.isEmpty()) {
        m_accept = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    } else {
        m_accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
        m_cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    }
    m_accept->setObjectName(QStringLiteral("AcceptButton"));
    // m_cancel keeps its nullptr from the class when the window only reports, hence the test;
    // m_accept is set in both branches.
    if (m_cancel) m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(520, 320);
    ShowKeyboardFocus(*this);
}

QPushButton* ExchangeReportWindow::addAlternative(const QString& text) {
    // An ActionRole button makes the box emit neither accepted nor rejected, so its click is
    // connected separately. The result 2 stays apart from QDialog's Rejected (0) and Accepted (1).
    m_alternative = m_buttons->addButton(text, QDialogButtonBox::ActionRole);
    m_alternative->setObjectName(QStringLiteral("AlternativeButton"));
    connect(m_alternative, &QPushButton::clicked, this, [this] { done(AlternativeResult); });
    return m_alternative;
}

QString ExchangeReportWindow::text() const { return m_text->toPlainText(); }

}  // namespace vopralis
