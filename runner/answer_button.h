#pragma once

#include <QRadioButton>

namespace vopralis {

// An answer to choose: a radio button whose text wraps over as many lines as it needs, so
// that a long answer is read whole at any width of the window (a plain radio button cuts it
// at the window's edge). The whole text is the button: a click anywhere on it chooses it.
class AnswerButton : public QRadioButton {
public:
    explicit AnswerButton(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int textLeft() const;  // where the text begins, after the indicator and its spacing
    QRect textRect(int width) const;
};

}  // namespace vopralis
