/*
 * Turns comments into export names that stay unique within one export, gives colour codes in a
 * notation CSS reads, and makes comment text and code lines fit the files the exports write.
 * ExportEntries walks the list once, sharing a set of used names and per-base counters with
 * Numbered, so a name given earlier is never given again.
 */
#include "colourlist/ExportNames.h"

#include <QHash>
#include <QSet>

namespace {

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The first free "<base>-<n>", n counting on from first, or from the last number given to base.
QString Numbered(const QString &base, int first, QHash<QString, int> &next,
                 const QSet<QString> &used)
{
    // The counter starts at first - 1 because the loop increments before use; later calls for the
    // same base go on from the last number handed out, skipping used names. E.g. base "red" with
    // first 2 gives "red-2", or "red-3" if "red-2" is taken.
    auto counter = next.find(base);
    if (counter == next.end())
        counter = next.insert(base, first - 1);
    int &n = *counter;
    QString name;
    do
        name = base + QLatin1Char('-') + QString::number(++n);
    while (used.contains(name));
    return name;
}

bool HasCssForm(int displayType)
{
    // Every display type numbered from dtLab through dtDisplayP3 counts as having a CSS form.
    return displayType == dtHEX || displayType == dtRGB || displayType == dtHSL ||
           displayType == dtHWB || (displayType >= dtLab && displayType <= dtDisplayP3);
}

} // namespace

QString ExportName(QStringView comment)
{
    // Compatibility decomposition splits accented letters into a base letter and marks.
    const QString decomposed = comment.toString().normalized(QString::NormalizationForm_KD);
    QString name;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.isMark())
            continue;
        if (!IsAsciiLetterOrDigit(c.unicode())) {
            // A gap is remembered only once something has been written, so leading separators add
            // no hyphen, and trailing ones add none because the hyphen waits for the next letter.
            // E.g. "  Sky  blue!" gives "sky-blue".
            gap = !name.isEmpty();
            continue;
        }
        if (gap)
            name += QLatin1Char('-');
        gap = false;
        name += c.toLower();
    }
    // E.g. "2nd" becomes "color-2nd".
    if (!name.isEmpty() && name.front().isDigit())
        name.prepend(QLatin1String("color-"));
    return name;
}

QVector<TExportEntry> ExportEntries(const TColorList &list)
{
    QVector<TExportEntry> entries;
    entries.reserve(list.Count());
    QSet<QString> used;
    QHash<QString, int> next;
    QHash<TColor, QString> baseOfColour; // the comment belongs to the colour: name it once
    for (const TColor colour : list.Entries()) {
        TExportEntry entry;
        entry.Colour = colour;
        entry.Comment = list.Comments().GetComment(colour);
        // The base is worked out once per colour, so two entries of one colour get "name" and
        // "name-2".
        auto base = baseOfColour.constFind(colour);
        if (base == baseOfColour.constEnd())
            base = baseOfColour.insert(colour, ExportName(entry.Comment));
        if (base->isEmpty())
            entry.Name = Numbered(QStringLiteral("color"), 1, next, used);
        else if (used.contains(*base))
            entry.Name = Numbered(*base, 2, next, used);
        else
            entry.Name = *base;
        used.insert(entry.Name);
        entries.append(entry);
    }
    return entries;
}

QString CssColourCode(TColor colour, const TCodeOptions &options)
{
    TCodeOptions css = options;
    if (!HasCssForm(css.DisplayType))
        css.DisplayType = dtHEX;
    return FormatExactCssCode(colour, css);
}

QString CssComment(QStringView text)
{
    QString body;
    body.reserve(text.size());
    for (const QChar c : text) {
        // A slash right after a star would end the comment early.
        if (c == u'/' && body.endsWith(QLatin1Char('*')))
            body += QLatin1Char(' ');
        body += c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u' ') : c;
    }
    return QStringLiteral("/* %1 */").arg(body);
}

QByteArray CodeFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}
