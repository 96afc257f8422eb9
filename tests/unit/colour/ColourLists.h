#pragma once
// Lists of expected colours written as RGB triples.

#include "colour/ColourModel.h"

#include <QVector>
#include <initializer_list>

inline QVector<TColor> Colours(std::initializer_list<TColorRGB> list)
{
    QVector<TColor> colours;
    for (const TColorRGB &c : list)
        colours.append(PackColor(c));
    return colours;
}
