#pragma once
// What `tintorel contrast` and `tintorel name` share: reading a colour argument, the language of
// the lines people read, and writing lines and JSON objects.

#include "colour/ColourModel.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The colour an argument stands for (anything the code field accepts: codes, CSS colour syntax,
// names; a wide colour gamut-mapped into sRGB), or nothing.
std::optional<TColor> ParseColourArgument(const QString &text);
// "#RRGGBB".
QString HexText(TColor colour);
// The English text of a catalogue key, for output that programs read.
QString EnglishText(const QString &key);
void PrintLine(FILE *stream, const QString &line);
void PrintJson(const QJsonObject &object);
// "<program> <command>", as error lines name the command.
QString CommandName(char **argv);
// The arguments of `contrast` and `name`: --json and colours. An unknown option: one line on
// standard error naming it, and false.
bool ReadCheckArguments(int argc, char **argv, bool &json, QStringList &colours);
