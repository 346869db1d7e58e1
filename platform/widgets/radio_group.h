#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

class QButtonGroup;
class QRadioButton;

namespace vopralis {

// A radio group with the original platform's rule: whenever the selection changes to an
// item, by the user's click or by program code, Click is emitted at once. Selecting no item,
// or the item already selected, emits nothing. Only the selected item is a tab stop: with
// none selected the group is passed over by Tab.
class RadioGroup : public QFrame {
    Q_OBJECT
public:
    explicit RadioGroup(const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;  // -1 when no item is selected
    void setItemIndex(int index);
    int count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton* button(int index) const { return m_buttons.at(index); }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStop();

    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
};

}  // namespace vopralis
