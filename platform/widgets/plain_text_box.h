#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

namespace vopralis {

// A multi-line text box that holds plain Windows-1251 text. Every one of the 256 byte values
// shows as one character and reads back as the same byte; a line break reads back as CR LF.
// Characters that Windows-1251 cannot hold are refused when typed or pasted, with a beep
// and a tooltip naming them, so that no character silently turns into another when it is stored.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

    // A text longer than this is not laid out: Qt's layout of one long paragraph grows with
    // the square of its length (a line of 32,000 characters without a space takes a quarter
    // of a second, and as long again for every key).
    static constexpr qsizetype MaxShownBytes = 8192;

    QByteArray ansiText() const;
    // A text over MaxShownBytes is held as it is and given back byte for byte by ansiText():
    // the box shows a note and the text's beginning, read-only, until it is given another
    // text in any way (clear() and setPlainText() of QPlainTextEdit included).
    void setAnsiText(const QByteArray& text);
    // True while the box holds a text too long to show whole.
    bool holdsLongText() const { return !m_heldNote.isNull(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void refuse(const QString& text);
    void holdLongText(const QByteArray& text);
    void releaseReplacedText();

    QByteArray m_heldText;
    QString m_heldNote;  // as the document gives it back; null when no text is held
};

}  // namespace vopralis
