// A JSON array of objects, one a line.

#include "colourlist/CodeExports.h"
#include "colourlist/ExportNames.h"

namespace {

// The text as a JSON string: quotation mark, backslash and control characters escaped, the rest
// as it is (the file is UTF-8).
QString JsonString(QStringView text)
{
    QString quoted(QLatin1Char('"'));
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QLatin1String("\\\"");
            break;
        case u'\\':
            quoted += QLatin1String("\\\\");
            break;
        case u'\n':
            quoted += QLatin1String("\\n");
            break;
        case u'\r':
            quoted += QLatin1String("\\r");
            break;
        case u'\t':
            quoted += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

} // namespace

QByteArray JsonPalette(const TColorList &list, const TCodeOptions &options)
{
    TCodeOptions hex = options;
    // The hex field always uses the HEX notation, whatever the user chose, while the code field
    // uses the chosen notation in its CSS form.
    hex.DisplayType = dtHEX;
    // Names come from ExportEntries, so they are unique within the file.
    const QVector<TExportEntry> entries = ExportEntries(list);
    QStringList lines{QStringLiteral("[")};
    // Every object but the last gets a trailing comma, since JSON allows none before the closing
    // bracket; an empty list gives just "[" and "]".
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TExportEntry &entry = entries[i];
        lines.append(
            QStringLiteral("  {\"name\": %1, \"comment\": %2, \"hex\": %3, \"code\": %4}%5")
                .arg(JsonString(entry.Name), JsonString(entry.Comment),
                     JsonString(FormatColorCode(entry.Colour, true, hex)),
                     JsonString(CssColourCode(entry.Colour, options)),
                     i + 1 < entries.size() ? QStringLiteral(",") : QString()));
    }
    lines.append(QStringLiteral("]"));
    return CodeFileBytes(lines);
}
