// SCSS variables.

#include "colourlist/CodeExports.h"
#include "colourlist/ExportNames.h"

QByteArray ScssPalette(const TColorList &list, const TCodeOptions &options)
{
    QStringList lines;
    for (const TExportEntry &entry : ExportEntries(list)) {
        // Each entry becomes one line, "$name: code;", with the colour code written by
        // CssColourCode under the caller's notation options.
        QString line =
            QStringLiteral("$%1: %2;").arg(entry.Name, CssColourCode(entry.Colour, options));
        // The entry's comment follows on the same line only when KeepComment says so.
        if (entry.KeepComment())
            line += QLatin1Char(' ') + CssComment(entry.Comment);
        lines.append(line);
    }
    return CodeFileBytes(lines);
}
