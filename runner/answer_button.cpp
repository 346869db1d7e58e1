#include "runner/answer_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vopralis {

namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
// The narrowest a button may be made: the window may be small, the text then wraps more.
constexpr int kNarrowestText = 120;
// What a long answer asks for at most: it never widens the window, it wraps.
constexpr int kWidestHint = 480;

}  // namespace

AnswerButton::AnswerButton(QWidget* parent) : QRadioButton(parent) {
    // The height follows the width the text is given.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int AnswerButton::textLeft() const {
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

QRect AnswerButton::textRect(int width) const {
    const int left = textLeft();
    return fontMetrics().boundingRect(QRect(left, 0, qMax(1, width - left), 1 << 20), kTextFlags,
                                      text());
}

int AnswerButton::heightForWidth(int width) const {
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    return qMax(indicator, textRect(width).height()) + 2;
}

QSize AnswerButton::sizeHint() const {
    // As wide as the text on one line, up to a page's width: the layout gives it the width
    // there is and asks heightForWidth.
    const int width = qMin(QRadioButton::sizeHint().width(), textLeft() + kWidestHint);
    return {width, heightForWidth(width)};
}

QSize AnswerButton::minimumSizeHint() const {
    const int width = textLeft() + kNarrowestText;
    return {width, heightForWidth(width)};
}

void AnswerButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // Beside the first line, not in the middle of a long text.
    const int lineHeight = fontMetrics().height();
    indicator.rect.moveTop(qMax(0, (lineHeight - indicator.rect.height()) / 2) + 1);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
    const QRect text = textRect(width()).translated(0, 1);
    painter.drawItemText(text, kTextFlags, option.palette, isEnabled(), this->text(),
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace vopralis
