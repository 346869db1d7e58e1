#include "platform/widgets/refused_characters.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "core/ansi.h"

namespace vopralis {

namespace {

// Long enough to be read; the tooltip goes anyway with the next key.
constexpr int kTooltipMs = 60 * 60 * 1000;

QString nameOf(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    const bool shows =
        QChar::isPrint(c) && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format;
    return shows ? text : QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Drops what the code page cannot hold from every change of the box's text that the
// teacher makes, with the cursor kept after what was typed; the refusal is shown at the box.
// A text the program puts in (a title from a file name) is left as it is: the command that
// uses it reports it instead.
class AnsiValidator final : public QValidator {
public:
    explicit AnsiValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {
        edit->installEventFilter(this);
    }

    State validate(QString& input, int& pos) const override {
        if (!m_fromUser) return Acceptable;
        const QString refused = RefusedCharacters(input);
        if (refused.isEmpty()) return Acceptable;
        const QString kept = AnsiOnly(input);
        pos = std::max(0, int(AnsiOnly(input.left(pos)).size()));
        input = kept;
        ShowRefusal(m_edit, m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft(),
                    refused);
        return Acceptable;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_edit || !bringsText(event->type()))
            return QValidator::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) ClearRefusal(m_edit);
        // Handled here, so that the text changes made while it is handled are known to be
        // the teacher's: keys, input methods, drops, the context menu's paste, the X11
        // selection pasted by the middle button.
        m_fromUser = true;
        const bool handled = m_edit->event(event);
        m_fromUser = false;
        return handled;
    }

private:
    static bool bringsText(QEvent::Type type) {
        switch (type) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::ContextMenu:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                return true;
            default:
                return false;
        }
    }

    QLineEdit* m_edit;
    bool m_fromUser = false;
};

}  // namespace

QString RefusedCharacters(const QString& text) {
    QList<char32_t> found;
    for (char32_t c : text.toUcs4()) {
        const bool held = !AnsiOnly(QString::fromUcs4(&c, 1)).isEmpty();
        if (!held && !found.contains(c)) found << c;
    }
    return QString::fromUcs4(found.constData(), found.size());
}

QString RefusalText(const QString& refused) {
    QStringList names;
    for (char32_t c : refused.toUcs4()) names << nameOf(c);
    return (names.size() == 1 ? QStringLiteral("Этот символ нельзя сохранить в файле теста: ")
                              : QStringLiteral("Эти символы нельзя сохранить в файле теста: ")) +
           names.join(QStringLiteral(" "));
}

void ShowRefusal(QWidget* box, QPoint at, const QString& refused) {
    QApplication::beep();
    const QString text = RefusalText(refused);
    box->setAccessibleDescription(text);
    QToolTip::showText(box->mapToGlobal(at), text, box, {}, kTooltipMs);
}

void ClearRefusal(QWidget* box) {
    if (box->accessibleDescription().isEmpty()) return;
    box->setAccessibleDescription(QString());
    QToolTip::hideText();
}

void RefuseNonAnsiInput(QLineEdit* edit) { edit->setValidator(new AnsiValidator(edit)); }

}  // namespace vopralis
