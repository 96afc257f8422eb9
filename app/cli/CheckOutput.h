#pragma once
// What `tintorel contrast` and `tintorel name` share: reading colour arguments, the language of
// the lines programs read, and writing JSON objects.

#include "app/cli/Command.h"
#include "colour/ColourModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The colour an argument stands for (anything the code field accepts: codes, CSS colour syntax,
// names; a wide colour gamut-mapped into sRGB), or nothing.
std::optional<TColor> ParseColourArgument(const QString &text);
// The colours of the positional arguments; one that is no colour is said in one line on
// standard error and left out.
QList<std::optional<TColor>> ParseColourArguments(const TArguments &arguments);
// "#RRGGBB".
QString HexText(TColor colour);
// The English text of a catalogue key, for output that programs read.
QString EnglishText(const QString &key);
void PrintJson(const QJsonObject &object);
