#include "platform/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace vopralis {

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QFrame(parent), m_group(new QButtonGroup(this)) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        b->setFocusPolicy(Qt::StrongFocus);
        m_group->addButton(b, i);
        m_buttons.push_back(b);
    }
    // toggled(true) comes for a user's click on a new item and for a selection made by
    // program code alike, and never for a click on the item already selected.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit Click();
    });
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
        m_buttons[i]->setGeometry(area.left() + 2, top, area.width() - 2, bottom - top);
    }
}

}  // namespace vopralis
