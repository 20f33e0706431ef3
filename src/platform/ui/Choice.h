#pragma once
// One choice of a dialog: its radio buttons in one exclusive QButtonGroup.
// Every dialog's radio buttons go through it, one call a choice. Qt's own
// exclusivity by parent looks at every radio button below the parent, those
// of a nested box too, so a click on the checked button of one choice could
// uncheck it while a button of another choice stayed checked; a group holds
// exactly its buttons, and its checked button stays checked when clicked.

#include <QAbstractButton>
#include <QButtonGroup>

#include <initializer_list>

namespace ui {

// The buttons, numbered from 0 in the order given; the group is owned by owner.
inline QButtonGroup* Choice(QObject* owner, std::initializer_list<QAbstractButton*> buttons)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    int id = 0;
    for (QAbstractButton* b : buttons)
        group->addButton(b, id++);
    return group;
}

} // namespace ui
