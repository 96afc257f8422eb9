// A Tailwind CSS theme: colours as --color-* variables in OKLCH, the form Tailwind's own palette
// is written in.

#include "colourlist/CodeExports.h"
#include "colourlist/ExportNames.h"

namespace {

QString OklchCode(TColor colour)
{
    TCodeOptions oklch;
    oklch.DisplayType = dtOKLCH;
    oklch.Separator = QStringLiteral(" ");
    return FormatColorCode(colour, true, oklch);
}

} // namespace

QByteArray TailwindPalette(const TColorList &list)
{
    QStringList lines{QStringLiteral("@theme {")};
    for (const TExportEntry &entry : ExportEntries(list)) {
        QString line = QStringLiteral("  --color-%1: %2;").arg(entry.Name, OklchCode(entry.Colour));
        if (entry.KeepComment())
            line += QLatin1Char(' ') + CssComment(entry.Comment);
        lines.append(line);
    }
    lines.append(QStringLiteral("}"));
    return CodeFileBytes(lines);
}
