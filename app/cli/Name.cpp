#include "app/cli/Name.h"

#include "app/cli/CheckOutput.h"
#include "app/cli/CommandLineTexts.h"
#include "colour/ColourNames.h"
#include "lang/GUILang.h"

#include <QJsonObject>
#include <QStringList>

int RunName(int argc, char **argv)
{
    UseLocaleLanguage();
    const QString command = CommandName(argv);
    bool json = false;
    QStringList colours;
    if (!ReadCheckArguments(argc, argv, json, colours))
        return 2;
    if (colours.isEmpty()) {
        PrintLine(stderr, Translate(QStringLiteral("%1: give at least one colour.")).arg(command));
        return 2;
    }
    const auto translate = [](const QString &key) { return Translate(key); };
    int status = 0;
    // Every colour is served; one that is no colour is said on standard error.
    for (const QString &arg : colours) {
        const std::optional<TColor> colour = ParseColourArgument(arg);
        if (!colour) {
            PrintLine(stderr,
                      Translate(QStringLiteral("%1: '%2' is not a colour.")).arg(command, arg));
            status = 2;
            continue;
        }
        const TNearestName name = NearestNamedColour(*colour);
        const TColourDescription description = DescribeColour(*colour);
        if (json) {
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
            PrintLine(stdout, QStringLiteral("%1: %2; %3")
                                  .arg(HexText(*colour), NearestNameText(name, translate),
                                       DescriptionText(description, translate)));
        }
    }
    return status;
}
