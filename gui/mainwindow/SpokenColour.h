#pragma once
// What a screen reader says for a colour: its code, and its name where the program knows one.

#include "colour/ColourModel.h"

#include <QString>

QString SpokenColour(const QString &code, TColor colour);
