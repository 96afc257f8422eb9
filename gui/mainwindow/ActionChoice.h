#pragma once
// A radio group of actions read and set as a number: each action stands for a value.

#include <QAction>
#include <initializer_list>
#include <utility>

using TActionChoice = std::initializer_list<std::pair<QAction *, int>>;

// The value of the first checked action, tested in the given order; none when nothing is checked.
inline int CheckedValue(TActionChoice choice, int none = 0)
{
    for (const auto &[action, value] : choice)
        if (action->isChecked())
            return value;
    return none;
}

// Checks the action standing for value; any other value changes nothing. True when one was checked.
inline bool CheckValue(TActionChoice choice, int value)
{
    for (const auto &[action, v] : choice)
        if (v == value) {
            action->setChecked(true);
            return true;
        }
    return false;
}
