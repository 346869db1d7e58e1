#pragma once

// What the main window does for the window system: filling the screen's work area, and the
// captions made ready before the first paint.

#include <QObject>

class QWidget;

namespace vopralis {

// Keeps a fixed-border window's frame over the work area of its screen. Nothing while it is
// hidden or minimised: moving or sizing a minimised window would bring it back on some
// window managers.
class WorkAreaFit : public QObject {
    Q_OBJECT
public:
    explicit WorkAreaFit(QWidget* window);
    // Fits the window now and whenever its frame or the work area moves (on every show).
    void follow();
    void fit();

private:
    QWidget* m_window;
};

// Draws the captions of every label, button and field on `surface` once, off screen, so that
// the fonts, the shaping and the glyphs the first paint needs are ready. Between showing the
// window and its first paint the window system maps and frames it: this fills that wait.
void PrepareCaptions(const QWidget* surface);

}  // namespace vopralis
