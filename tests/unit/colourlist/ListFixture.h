#pragma once
// Small helpers shared by the colour list tests: lists built from (colour, comment) pairs, and
// the scratch folder of support/ScratchDir.h.

#include "colourlist/ColourList.h"
#include "support/ScratchDir.h"

#include <initializer_list>
#include <utility>
#include <vector>

inline constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF,
                        Black = 0;

// Entries from top to bottom; a non-empty comment is added to its colour.
inline TColorList MakeList(std::initializer_list<std::pair<TColor, const char *>> entries)
{
    TColorList list;
    for (const auto &[colour, comment] : entries)
        list.Append(colour, QString::fromUtf8(comment));
    return list;
}

// Every entry with the comment of its colour, for comparing whole lists.
inline std::vector<std::pair<TColor, QString>> Contents(const TColorList &list)
{
    std::vector<std::pair<TColor, QString>> contents;
    for (int i = 0; i < list.Count(); ++i)
        contents.emplace_back(list.At(i), list.Comments().GetComment(list.At(i)));
    return contents;
}
