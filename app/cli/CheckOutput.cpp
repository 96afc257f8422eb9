/*
 * Helpers that colour-checking commands share. They read arguments as colours, write "#RRGGBB",
 * look up English catalogue texts and print a JSON object as one compact line.
 */
#include "app/cli/CheckOutput.h"

#include "app/cli/Runner.h"
#include "colour/ColourParser.h"
#include "lang/GUILang.h"

#include <QJsonDocument>

std::optional<TColor> ParseColourArgument(const QString &text)
{
    // As a fresh settings file reads typed codes: under the first notation, HEX.
    const std::optional<TColorResult> read = ReadColorCode(text, 0);
    if (!read)
        return std::nullopt;
    return read->Colour;
}

QList<std::optional<TColor>> ParseColourArguments(const TArguments &arguments)
{
    QList<std::optional<TColor>> colours;
    for (const QString &text : arguments.Positional()) {
        colours << ParseColourArgument(text);
        // A failed argument stays in the list as an empty entry, so entries keep the arguments'
        // positions; only the error line reports it.
        if (!colours.constLast())
            ErrorLine(arguments, NotAColourText(text));
    }
    return colours;
}

QString HexText(TColor colour)
{
    const TColorRGB c = UnpackColor(colour);
    // arg writes each channel as two lowercase hex digits, which toUpper raises; for example, R
    // 255, G 8, B 0 gives "#FF0800".
    return QStringLiteral("#%1%2%3")
        .arg(c.R, 2, 16, QChar(u'0'))
        .arg(c.G, 2, 16, QChar(u'0'))
        .arg(c.B, 2, 16, QChar(u'0'))
        .toUpper();
}

QString EnglishText(const QString &key)
{
    const QString text = Catalogue().TextOf(QStringLiteral("English"), key);
    // A key with no English text falls back to the key itself.
    return text.isNull() ? key : text;
}

void PrintJson(const QJsonObject &object)
{
    PrintLine(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}
