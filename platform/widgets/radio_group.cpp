#include "platform/widgets/radio_group.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QRadioButton>
#include <algorithm>

namespace vopralis {

namespace {

// The original platform's radio button: a 13-pixel circle and 4 pixels before the caption,
// so that the items' captions fit a group as narrow as the design's.
class CompactRadioStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 13;
        if (metric == PM_RadioButtonLabelSpacing) return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* compactRadioStyle() {
    static QStyle* style = [] {
        auto* s = new CompactRadioStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QFrame(parent), m_group(new QButtonGroup(this)) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        b->setStyle(compactRadioStyle());
        b->installEventFilter(this);
        m_group->addButton(b, i);
        m_buttons.push_back(b);
    }
    // toggled(true) comes for a user's click on a new item and for a selection made by
    // program code alike, and never for a click on the item already selected.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        updateTabStop();
        if (checked) emit Click();
    });
    updateTabStop();
}

void RadioGroup::updateTabStop() {
    // The group is no tab stop itself; the selected item is, and with none selected no item.
    // A click still gives any item the focus.
    for (QRadioButton* b : m_buttons)
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys move the selection to the neighbouring item, with the focus, as a click
    // on it does. Done here because the unselected items are no tab stops, which Qt's own
    // arrow-key move among buttons needs.
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (it == m_buttons.end() || key->modifiers() & ~Qt::KeypadModifier)
        return QFrame::eventFilter(watched, event);
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
    if (step == 0) return QFrame::eventFilter(watched, event);
    const auto target = (it - m_buttons.begin()) + step;
    if (target >= 0 && target < count()) {
        QRadioButton* b = m_buttons[std::size_t(target)];
        b->setFocus(Qt::TabFocusReason);
        b->click();
    }
    return true;
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < count()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group cannot be unchecked directly.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        updateTabStop();
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // One column, the items spread evenly over the group's height.
    const int n = count();
    const QRect area = contentsRect();
    for (int i = 0; i < n; ++i) {
        const int top = area.top() + area.height() * i / n;
        const int bottom = area.top() + area.height() * (i + 1) / n;
        m_buttons[i]->setGeometry(area.left() + 1, top, area.width() - 1, bottom - top);
    }
}

}  // namespace vopralis
