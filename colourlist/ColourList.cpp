/*
 * Keeps the entries in a vector and the comments in a hash keyed by colour, so every entry of one
 * colour shares the same comment lines. Deleting, moving or clearing entries never touches the
 * comments; only AddComment with replace, Comments().Clear() and ClearAll remove lines. Append
 * merges the name into any lines the colour already has.
 */
#include "colourlist/ColourList.h"

#include "colourlist/TextLines.h"

QString TComments::GetComment(TColor colour) const
{
    const auto found = FLines.constFind(colour);
    return found == FLines.constEnd() ? QString() : found->join(QStringLiteral("; "));
}

void TComments::AddComment(TColor colour, const QString &text, bool replace)
{
    const QString line = TrimLow(text);
    if (replace)
        FLines.remove(colour);
    // A colour without lines is the same as a colour without an entry, so none is made for it.
    if (line.isEmpty())
        return;
    // The hash entry is made only now, after the empty check, so a blank name adds no colour to
    // FLines.
    QStringList &lines = FLines[colour];
    for (const QString &existing : lines)
        if (existing.compare(line, Qt::CaseInsensitive) == 0)
            return;
    lines.append(line);
}

QStringList TComments::Lines(TColor colour) const
{
    return FLines.value(colour);
}

void TComments::Clear()
{
    FLines.clear();
}

void TColorList::AddColorToList(TColor colour)
{
    // Index 0 is the top, so a new capture goes before every existing entry.
    FEntries.prepend(colour);
}

void TColorList::Append(TColor colour, const QString &name)
{
    FEntries.append(colour);
    FComments.AddComment(colour, name, false);
}

void TColorList::SetAt(int index, TColor colour)
{
    FEntries[index] = colour;
}

void TColorList::Delete(int index)
{
    FEntries.remove(index);
}

void TColorList::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    const TColor colour = FEntries.takeAt(from);
    FEntries.insert(to, colour);
}

void TColorList::Clear()
{
    FEntries.clear();
}

void TColorList::ClearAll()
{
    FEntries.clear();
    FComments.Clear();
}
