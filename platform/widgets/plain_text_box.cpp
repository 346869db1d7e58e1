#include "platform/widgets/plain_text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include "core/ansi.h"
#include "platform/widgets/refused_characters.h"

namespace vopralis {

namespace {

// The box's own line breaks: a paragraph break, a line separator or LF.
bool isLineBreak(QChar c) { return c == u'\u2029' || c == u'\u2028' || c == u'\n'; }

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    connect(this, &QPlainTextEdit::textChanged, this, &PlainTextBox::releaseReplacedText);
}

QByteArray PlainTextBox::ansiText() const {
    if (holdsLongText()) return m_heldText;
    // toRawText keeps the non-breaking space that toPlainText turns into a plain one.
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size());
    for (QChar c : raw) {
        if (isLineBreak(c))
            text.append(QStringLiteral("\r\n"));
        else
            text.append(c);
    }
    // Everything in the box came from Windows-1251 or passed AnsiOnly, so this cannot fail;
    // a character that slipped through anyway is dropped rather than replaced by another.
    if (auto bytes = ToAnsi(text)) return *bytes;
    return *ToAnsi(AnsiOnly(text));
}

void PlainTextBox::setAnsiText(const QByteArray& text) {
    m_heldText.clear();
    m_heldNote.clear();
    setReadOnly(text.size() > MaxShownBytes);
    // Laying out the new text beside the old costs far more with a large text than an
    // empty box does.
    if (!document()->isEmpty()) QPlainTextEdit::clear();
    if (text.size() > MaxShownBytes) {
        holdLongText(text);
        return;
    }
    QString shown = FromAnsi(text);
    // CR LF is one line break; a lone CR or LF is one too.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    setPlainText(shown);
}

void PlainTextBox::holdLongText(const QByteArray& text) {
    constexpr qsizetype kShownBeginning = 4096;
    QString beginning = FromAnsi(text.left(kShownBeginning));
    beginning.replace(u'\r', u'\n');
    setPlainText(QStringLiteral("[Текст слишком длинный, чтобы показать его целиком: %1 знаков. "
                                "Здесь только его начало, изменить его в редакторе нельзя; "
                                "в файле теста он сохранится без изменений.]\n\n")
                     .arg(text.size()) +
                 beginning + QStringLiteral("…"));
    // Given back as the box would give it: every line break as CR LF.
    m_heldText = text;
    m_heldText.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    m_heldNote = document()->toRawText();
}

void PlainTextBox::releaseReplacedText() {
    // Highlighting changes the document's formats, not its text: the note is still shown.
    if (m_heldNote.isNull() || document()->toRawText() == m_heldNote) return;
    m_heldText.clear();
    m_heldNote.clear();
    setReadOnly(false);
}

void PlainTextBox::refuse(const QString& text) {
    ShowRefusal(this, viewport()->mapTo(this, cursorRect().bottomLeft()), RefusedCharacters(text));
}

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
    // Every text a key brings is checked: an emoji comes as a surrogate pair and a
    // zero-width joiner as a format character, neither of them printable, yet both inserted.
    ClearRefusal(this);
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        bool dropped = false;
        AnsiOnly(typed, &dropped);
        if (dropped) {
            refuse(typed);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    bool dropped = false;
    const QString kept = AnsiOnly(source->text(), &dropped);
    if (dropped) refuse(source->text());
    insertPlainText(kept);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
    bool dropped = false;
    const QString kept = AnsiOnly(event->commitString(), &dropped);
    if (!dropped) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    refuse(event->commitString());
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

}  // namespace vopralis
