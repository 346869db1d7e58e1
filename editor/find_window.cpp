/*
 * Collects what to find and what to put instead, and passes on the wish to act. The constructor
 * lays out the fields and leads the buttons, Enter and the F3 keys into four signals. A listener
 * answers them by reading options and replacement, and reports back through setStatus. Closing
 * merely hides the window, so the fields keep their contents until the next open, which switches
 * between the finding and the replacing form.
 */
#include "editor/find_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/ansi.h"
#include "platform/widgets/keyboard_focus.h"
#include "platform/widgets/refused_characters.h"

namespace vopralis {

namespace {

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Qt::Window makes this a separate window although it has a parent, which still owns it.
FindWindow::FindWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FindWindow"));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("EdFind"));
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("EdReplace"));
    // As the boxes: nothing goes in that the test file cannot hold.
    RefuseNonAnsiInput(m_find);
    RefuseNonAnsiInput(m_replace);
    auto* findLabel = new QLabel(QStringLiteral("&Найти:"), this);
    // The buddy gives the label's underlined letter its effect: Alt with that letter moves the
    // focus to the field.
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(QStringLiteral("&Заменить на:"), this);
    m_replaceLabel->setBuddy(m_replace);

    m_scope = new QComboBox(this);
    m_scope->setObjectName(QStringLiteral("CbFindScope"));
    m_scope->setAccessibleName(QStringLiteral("Где искать"));
    // In the order of SearchScope.
    m_scope->addItems({QStringLiteral("В вопросах и ответах"), QStringLiteral("Только в вопросах"),
                       QStringLiteral("Только в ответах")});
    m_matchCase = new QCheckBox(QStringLiteral("Учитывать &регистр"), this);
    m_matchCase->setObjectName(QStringLiteral("CbMatchCase"));
    m_foldYo = new QCheckBox(QStringLiteral("Не различать &е и ё"), this);
    m_foldYo->setObjectName(QStringLiteral("CbFoldYo"));
    m_foldYo->setChecked(true);

    m_next = button("BtFindNext", "Найти &далее", this);
    m_previous = button("BtFindPrevious", "Найти на&зад", this);
    m_replaceOne = button("BtReplace", "За&менить", this);
    m_replaceAll = button("BtReplaceAll", "Заменить &все", this);
    QPushButton* close = button("BtFindClose", "Закрыть", this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LbFindStatus"));
    // The status can quote the typed pattern; as plain text, a pattern that looks like HTML is
    // shown just as typed.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    // Signal to signal: the window passes the click on and leaves the work to whoever is
    // connected.
    connect(m_next, &QPushButton::clicked, this, &FindWindow::findNext);
    connect(m_previous, &QPushButton::clicked, this, &FindWindow::findPrevious);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindWindow::replaceOne);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindWindow::replaceAll);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Enter in a field finds the next hit; Esc closes.
    connect(m_find, &QLineEdit::returnPressed, this, &FindWindow::findNext);
    connect(m_replace, &QLineEdit::returnPressed, this, &FindWindow::findNext);
    // A plain QWidget does not close on Esc as a QDialog does, so the key is added here.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    for (QKeySequence key : {QKeySequence(Qt::Key_F3), QKeySequence(Qt::SHIFT | Qt::Key_F3)}) {
        // A shortcut's default context is its window, so these keys work from any field while this
        // window is active.
        auto* shortcut = new QShortcut(key, this);
        connect(
            shortcut, &QShortcut::activated, this,
            key == QKeySequence(Qt::Key_F3) ? &FindWindow::findNext : &FindWindow::findPrevious);
    }

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1);
    fields->addWidget(m_scope, 2, 1);
    fields->addWidget(m_matchCase, 3, 1);
    fields->addWidget(m_foldYo, 4, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_next, m_previous, m_replaceOne, m_replaceAll, close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_status);
    ShowKeyboardFocus(*this);
    resize(520, 220);
}

void FindWindow::open(bool replacing) {
    setWindowTitle(replacing ? QStringLiteral("Найти и заменить") : QStringLiteral("Найти"));
    setAccessibleName(windowTitle());
    // The finding form hides the whole replacing part. The casts give the list a single element
    // type.
    for (QWidget* w : {static_cast<QWidget*>(m_replaceLabel), static_cast<QWidget*>(m_replace),
                       static_cast<QWidget*>(m_replaceOne), static_cast<QWidget*>(m_replaceAll)})
        w->setVisible(replacing);
    // Clears what the last search reported, since the window is reused.
    setStatus({});
    show();
    raise();
    activateWindow();
    m_find->setFocus();
    // Selected, so that typing replaces the previous pattern.
    m_find->selectAll();
}

SearchOptions FindWindow::options() const {
    SearchOptions o;
    // Text that ToAnsi cannot convert becomes an empty pattern, the same as an empty field; the
    // find controller's message for that asks for text to find.
    o.pattern = ToAnsi(m_find->text()).value_or(QByteArray());
    // The index is cast as it is: the second item becomes SearchScope(1), so the list and the enum
    // must change together.
    o.scope = SearchScope(m_scope->currentIndex());
    o.matchCase = m_matchCase->isChecked();
    o.foldYo = m_foldYo->isChecked();
    return o;
}

QByteArray FindWindow::replacement() const {
    // An empty field is a usable replacement: the hit is then replaced with nothing.
    return ToAnsi(m_replace->text()).value_or(QByteArray());
}

void FindWindow::setStatus(const QString& text) { m_status->setText(text); }

}  // namespace vopralis
