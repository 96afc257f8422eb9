/*
 * Runs the contrast subcommand on its two positional colours, text then background. The WCAG ratio
 * yields five verdicts in a fixed order, and the APCA Lc is computed alongside. The result is
 * printed either as one JSON object or as translated lines.
 */
#include "app/cli/Contrast.h"

#include "app/cli/CheckOutput.h"
#include "app/cli/Runner.h"
#include "colour/Contrast.h"
#include "lang/GUILang.h"

#include <QJsonObject>

int RunContrast(const TArguments &arguments)
{
    const QList<std::optional<TColor>> parsed = ParseColourArguments(arguments);
    // An argument that is no colour leaves an empty optional; if either one is empty, the exit
    // status is 2.
    if (!parsed[0] || !parsed[1])
        return 2;

    const TColor text = *parsed[0], background = *parsed[1];
    const double ratio = ContrastRatio(text, background);
    const TWcagVerdicts v = WcagVerdicts(ratio);
    const double lc = ApcaContrast(text, background);
    if (arguments.IsSet("json")) {
        QJsonObject object;
        object.insert(QStringLiteral("text"), HexText(text));
        object.insert(QStringLiteral("background"), HexText(background));
        object.insert(QStringLiteral("wcag_ratio"), ratio);
        object.insert(QStringLiteral("wcag_ratio_text"), ContrastRatioText(ratio));
        // The keys follow verdict indices 0 to 4, the same indices WcagVerdictName and
        // WcagVerdictPasses take in the text branch below.
        const char *const keys[5] = {"aa_normal_text", "aaa_normal_text", "aa_large_text",
                                     "aaa_large_text", "non_text"};
        for (int i = 0; i < 5; ++i)
            object.insert(QString::fromLatin1(keys[i]), WcagVerdictPasses(v, i));
        object.insert(QStringLiteral("apca_lc"), lc);
        object.insert(QStringLiteral("apca_level"), ApcaLevel(lc));
        PrintJson(object);
        return 0;
    }
    // The text form is translated throughout, while the JSON keys stay fixed.
    PrintLine(stdout, ContrastRatioLine(ratio, &Translate));
    for (int i = 0; i < 5; ++i)
        PrintLine(stdout, QStringLiteral("%1: %2").arg(
                              Translate(QString::fromLatin1(WcagVerdictName(i))),
                              WcagVerdictText(WcagVerdictPasses(v, i), &Translate)));
    PrintLine(stdout, ApcaLine(lc, &Translate));
    return 0;
}
