#pragma once
// A radio group: a framed row of radio buttons whose selected index is the value (-1: none).

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QStringList &items, QWidget *parent = nullptr) : QGroupBox(parent)
    {
        auto *layout = new QHBoxLayout(this);
        for (int i = 0; i < items.size(); ++i) {
            auto *button = new QRadioButton(items[i], this);
            FGroup.addButton(button, i);
            layout->addWidget(button);
        }
        connect(&FGroup, &QButtonGroup::idClicked, this, [this](int id) {
            if (id == FIndex)
                return;
            FIndex = id;
            emit Click();
        });
    }

    int ItemIndex() const { return FGroup.checkedId(); }
    // Selects item index (any index outside the items selects none); emits nothing.
    void SetItemIndex(int index)
    {
        QAbstractButton *button = FGroup.button(index);
        FIndex = button ? index : -1;
        if (button) {
            button->setChecked(true);
            return;
        }
        FGroup.setExclusive(false);
        for (QAbstractButton *b : FGroup.buttons())
            b->setChecked(false);
        FGroup.setExclusive(true);
    }
    QAbstractButton *Item(int index) const { return FGroup.button(index); }

signals:
    // The user chose another item.
    void Click();

private:
    QButtonGroup FGroup;
    int FIndex = -1;
};
