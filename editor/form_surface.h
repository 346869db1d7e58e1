#pragma once

#include <QWidget>

namespace vopralis {

// The window's client area below the menu bar: the surface that the controls stand on.
// It tells the window of every repaint.
class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(QWidget* parent = nullptr);

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vopralis
