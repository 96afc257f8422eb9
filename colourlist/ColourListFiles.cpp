// Opening a colour list file by its extension, and the four writers of the colour list formats.

#include "colourlist/ColourList.h"
#include "colourlist/PaletteFiles.h"
#include "lang/GUILang.h"

QString OpenColorList(const QString &fileName, TColorList &list)
{
    // OpenPalette gives no message for NoColour, so that text is made here; the other results pass
    // their message through, which is empty for Opened and Missing.
    const TOpenResult result = OpenPalette(fileName, list, ReadFormatOf(fileName));
    if (result.Kind == TOpenResult::NoColour)
        return Translate(QStringLiteral("No colour was found in %1.")).arg(fileName);
    return result.Message;
}

void SaveTextColorList(const QString &fileName, const TColorList &list)
{
    // Text, ACO and GPL use no code options or notation name, so defaults are passed; only the
    // HTML page uses them.
    SavePalette(fileName, TPaletteFormat::Text, list, TCodeOptions(), QString());
}

void SaveHtmlColorList(const QString &fileName, const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName)
{
    SavePalette(fileName, TPaletteFormat::Html, list, options, displayTypeName);
}

void SaveAcoColorList(const QString &fileName, const TColorList &list)
{
    SavePalette(fileName, TPaletteFormat::Aco, list, TCodeOptions(), QString());
}

void SaveGplColorList(const QString &fileName, const TColorList &list)
{
    SavePalette(fileName, TPaletteFormat::Gpl, list, TCodeOptions(), QString());
}
