/*
 * Holds the program's translation lookup; without one, texts pass through unchanged.
 */
#include "platform/PlatformText.h"

namespace {
TTextLookup Lookup = nullptr;
}

void SetPlatformTextLookup(TTextLookup lookup)
{
    Lookup = lookup;
}

QString PlatformText(const QString &english)
{
    return Lookup ? Lookup(english) : english;
}
