#include "app/cli/Contrast.h"

#include "app/cli/CheckOutput.h"
#include "app/cli/CommandLineTexts.h"
#include "colour/Contrast.h"
#include "gui/ContrastReadout.h"
#include "lang/GUILang.h"

#include <QJsonObject>
#include <QStringList>

int RunContrast(int argc, char **argv)
{
    UseLocaleLanguage();
    const QString command = CommandName(argv);
    bool json = false;
    QStringList colours;
    if (!ReadCheckArguments(argc, argv, json, colours))
        return 2;
    if (colours.size() != 2) {
        PrintLine(stderr,
                  Translate(QStringLiteral("%1: give a text colour and a background colour."))
                      .arg(command));
        return 2;
    }
    std::optional<TColor> parsed[2];
    bool bad = false;
    for (int i = 0; i < 2; ++i) {
        parsed[i] = ParseColourArgument(colours[i]);
        if (!parsed[i]) {
            PrintLine(
                stderr,
                Translate(QStringLiteral("%1: '%2' is not a colour.")).arg(command, colours[i]));
            bad = true;
        }
    }
    if (bad)
        return 2;

    const TColor text = *parsed[0], background = *parsed[1];
    const double ratio = ContrastRatio(text, background);
    const TWcagVerdicts v = WcagVerdicts(ratio);
    const bool passes[5] = {v.AANormal, v.AAANormal, v.AALarge, v.AAALarge, v.NonText};
    const double lc = ApcaContrast(text, background);
    if (json) {
        QJsonObject object;
        object.insert(QStringLiteral("text"), HexText(text));
        object.insert(QStringLiteral("background"), HexText(background));
        object.insert(QStringLiteral("wcag_ratio"), ratio);
        object.insert(QStringLiteral("wcag_ratio_text"), ContrastRatioText(ratio));
        const char *const keys[5] = {"aa_normal_text", "aaa_normal_text", "aa_large_text",
                                     "aaa_large_text", "non_text"};
        for (int i = 0; i < 5; ++i)
            object.insert(QString::fromLatin1(keys[i]), passes[i]);
        object.insert(QStringLiteral("apca_lc"), lc);
        object.insert(QStringLiteral("apca_level"), ApcaLevel(lc));
        PrintJson(object);
        return 0;
    }
    PrintLine(stdout,
              Translate(QStringLiteral("Contrast ratio %1:1")).arg(ContrastRatioText(ratio)));
    for (int i = 0; i < 5; ++i)
        PrintLine(stdout, QStringLiteral("%1: %2").arg(
                              Translate(QString::fromLatin1(WcagVerdictName(i))),
                              Translate(QString::fromLatin1(passes[i] ? "Verdict: pass"
                                                                      : "Verdict: fail"))));
    PrintLine(stdout, Translate(QStringLiteral("APCA Lc %1: %2"))
                          .arg(QString::number(lc, 'f', 1),
                               Translate(QString::fromLatin1(ApcaUseText(ApcaLevel(lc))))));
    return 0;
}
