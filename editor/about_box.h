#pragma once

// The About box: the program's name, version and author, and the project's address, which
// opens in the user's browser when clicked.

#include <QColor>
#include <QDialog>
#include <QMargins>

class QLabel;

namespace vopralis {

// The project's address, opened by the box's link; the box shows it without the scheme.
inline constexpr const char* ProjectAddress = "https://github.com/vopralis/vopralis";

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // The picture is the window icon the box takes from its owner: the program's own icon.
    explicit TAboutBox(QWidget* owner = nullptr);

    void Label3Click();      // opens the project's address; the box stays open
    void Label3MouseMove();  // the address turns blue
    void FormMouseMove();    // the address turns black

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(const char* name, int left, int top, const QString& text);
    void setAddressColor(const QColor& color);
    void centreOnScreen();
    void centreAgainOnceFramed();

    QColor m_windowText;
    QMargins m_frameWhenCentred;
    bool m_addressPressed = false;
};

// What a click on the address says when no browser opens it.
QString NoBrowserMessage(const QString& address);

}  // namespace vopralis
