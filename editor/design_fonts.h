#pragma once

// The window's fonts: the Windows fonts the layout was drawn with, through installed families
// of close metrics.

#include <QApplication>
#include <QFont>
#include <QString>

namespace vopralis {

// The window's sans-serif font at a size in points.
QFont DesignFont(int pointSize);
// The installed family that stands for a design font ("MS Sans Serif", "Courier").
QString InstalledFamily(const QString& designFamily);

// A line edit or a text box lays out its first, empty text in the application's font while
// it is made, before it takes the font of the window it is in: one more font to load at
// start, used by nothing on screen. While this lives that font is the window's own; the
// application's comes back for the menus' drop-downs and the dialogs.
class WindowFontForNewControls {
public:
    explicit WindowFontForNewControls(const QFont& font) : m_saved(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~WindowFontForNewControls() { QApplication::setFont(m_saved); }
    WindowFontForNewControls(const WindowFontForNewControls&) = delete;
    WindowFontForNewControls& operator=(const WindowFontForNewControls&) = delete;

private:
    QFont m_saved;
};

}  // namespace vopralis
