#pragma once

#include <QFrame>
#include <QIcon>
#include <QToolButton>

namespace vopralis {

// A tool bar along the top edge of a window, with a single etched line along its top.
class ToolBar : public QFrame {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button of a tool bar that shows a glyph and its hint as a tooltip.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(const QString& hint, const QIcon& glyph, QSize glyphSize, bool flat,
                QWidget* parent = nullptr);
};

}  // namespace vopralis
