#pragma once
// The texts this layer shows to people are English keys of the program's translation catalogue.
// The layer does not see the catalogue: the program hands its lookup in at start. Until then
// (and in the tests of this layer) the English text is used as it stands.

#include <QString>

using TTextLookup = QString (*)(const QString &english);

void SetPlatformTextLookup(TTextLookup lookup);
// The text in the user's language.
QString PlatformText(const QString &english);
