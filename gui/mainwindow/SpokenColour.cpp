#include "gui/mainwindow/SpokenColour.h"

namespace {

// The colour's name for people, where the program has one. There are no colour names yet: when
// they come, this is the one place that asks for them.
QString ColourNameOf(TColor)
{
    return {};
}

} // namespace

QString SpokenColour(const QString &code, TColor colour)
{
    const QString name = ColourNameOf(colour);
    return name.isEmpty() ? code : code + QStringLiteral(", ") + name;
}
