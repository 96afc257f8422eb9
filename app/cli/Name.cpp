/*
 * Runs name: each positional colour gets its nearest CSS named colour and a description. Each is
 * printed as one JSON object, or as one translated text line.
 */
#include "app/cli/Name.h"

#include "app/cli/CheckOutput.h"
#include "app/cli/Runner.h"
#include "colour/ColourNames.h"
#include "lang/GUILang.h"

#include <QJsonObject>

int RunName(const TArguments &arguments)
{
    int status = 0;
    // Every colour is served; one that is no colour is said on standard error.
    for (const std::optional<TColor> &colour : ParseColourArguments(arguments)) {
        // A colour that failed to parse sets status 2, but the remaining colours are still named.
        if (!colour) {
            status = 2;
            continue;
        }
        const TNearestName name = NearestNamedColour(*colour);
        const TColourDescription description = DescribeColour(*colour);
        if (arguments.IsSet("json")) {
            QJsonObject object;
            object.insert(QStringLiteral("colour"), HexText(*colour));
            object.insert(QStringLiteral("css_name"), name.Name);
            object.insert(QStringLiteral("css_colour"), HexText(name.Colour));
            object.insert(QStringLiteral("delta_e_ok"), name.DeltaE);
            object.insert(QStringLiteral("exact"), name.Exact);
            // Programs read the description in English, whatever the locale.
            object.insert(QStringLiteral("description"),
                          DescriptionText(description, &EnglishText));
            PrintJson(object);
        } else {
            // The hex code, then the nearest-name text and the description, both translated,
            // unlike the JSON's English description.
            PrintLine(stdout, QStringLiteral("%1: %2; %3")
                                  .arg(HexText(*colour), NearestNameText(name, &Translate),
                                       DescriptionText(description, &Translate)));
        }
    }
    return status;
}
