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

    QByteArray ansiText() const;
    void setAnsiText(const QByteArray& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void refuse(const QString& text);
};

}  // namespace vopralis
