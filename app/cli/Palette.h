#pragma once
// `tintorel palette IN OUT [-n NOTATION] [--tailwind]`: converts a palette file into another
// format, both chosen by the extensions, without a display.

#include "app/cli/Command.h"

int RunPalette(const TArguments &arguments);
// The notations a palette's codes can be written in (all but the template), for the help.
QString PaletteNotationList();
// The extensions OUT can have, for the help.
QString PaletteWriteTypes();
