/*
 * Maps file extensions to the formats read and written, and hands reading and saving to the format
 * modules. OpenPalette reads into a pair list first and only then fills the list, emptying it
 * beforehand for text, ACO and GPL. ReadPalette reverses ACO and GPL pairs because those files
 * list the bottom entry first, and their writers are fed bottom to top for the same reason. The
 * extension table also orders the dialog patterns and picks the suffix a save format gets.
 */
#include "colourlist/PaletteFiles.h"

#include "colourlist/ACOImpExp.h"
#include "colourlist/ASEImpExp.h"
#include "colourlist/CodeExports.h"
#include "colourlist/FileIO.h"
#include "colourlist/GPLImpExp.h"
#include "colourlist/HtmlFormat.h"
#include "colourlist/TextColours.h"
#include "colourlist/TextFormat.h"
#include "colourlist/TextLines.h"
#include "lang/GUILang.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace {

// One row per extension: what Open reads it as (none: a colour list, as any other name) and
// what Save writes for it. In the order the Open dialog lists them.
constexpr TPaletteExtension Extensions[] = {
    {"css", TPaletteFormat::TextColours, TPaletteFormat::Css},
    {"scss", TPaletteFormat::TextColours, TPaletteFormat::Scss},
    {"less", TPaletteFormat::TextColours, std::nullopt},
    {"json", TPaletteFormat::TextColours, TPaletteFormat::Json},
    {"txt", TPaletteFormat::Text, TPaletteFormat::Text},
    {"svg", TPaletteFormat::TextColours, std::nullopt},
    {"htm", std::nullopt, TPaletteFormat::Html},
    {"html", TPaletteFormat::TextColours, TPaletteFormat::Html},
    {"aco", TPaletteFormat::Aco, TPaletteFormat::Aco},
    {"gpl", TPaletteFormat::Gpl, TPaletteFormat::Gpl},
    {"ase", TPaletteFormat::Ase, TPaletteFormat::Ase},
};

const TPaletteExtension *ExtensionOf(const QString &fileName)
{
    // The first row whose suffix ends the name wins, compared without case; the dot keeps "x.scss"
    // from matching css.
    for (const TPaletteExtension &extension : Extensions)
        if (fileName.endsWith(u'.' + QLatin1String(extension.Suffix), Qt::CaseInsensitive))
            return &extension;
    return nullptr;
}

// The list's entries from the bottom to the top, each named with its colour's comment.
TColorPairs PairsBottomToTop(const TColorList &list)
{
    TColorPairs pairs;
    pairs.reserve(list.Count());
    for (int i = list.Count() - 1; i >= 0; --i)
        pairs.append({list.Comments().GetComment(list.At(i)), list.At(i)});
    return pairs;
}

// The list's entries from the top, each named with the first line of its colour's comment.
TColorPairs PairsFirstLines(const TColorList &list)
{
    TColorPairs pairs;
    pairs.reserve(list.Count());
    for (const TColor colour : list.Entries()) {
        const QStringList lines = list.Comments().Lines(colour);
        // Only the first comment line is used, e.g. lines "sky" and "light" give "sky", not "sky;
        // light".
        pairs.append({lines.isEmpty() ? QString() : lines.constFirst(), colour});
    }
    return pairs;
}

QByteArray GplBytes(const QString &fileName, const TColorList &list)
{
    TTextLinesWriter writer;
    for (const QString &line : TGPLReadWrite::HeaderLines(fileName))
        writer.AddLine(line);
    for (const QString &line : TGPLReadWrite::WriteColors(PairsBottomToTop(list)))
        writer.AddLine(line);
    return writer.Bytes();
}

} // namespace

TPaletteFormat ReadFormatOf(const QString &fileName)
{
    const TPaletteExtension *extension = ExtensionOf(fileName);
    // A name with no known extension, or with one Open does not read (htm), is read as a text
    // colour list.
    return extension && extension->Read ? *extension->Read : TPaletteFormat::Text;
}

std::optional<TPaletteFormat> WriteFormatOf(const QString &fileName)
{
    const TPaletteExtension *extension = ExtensionOf(fileName);
    // Nothing for an unknown extension or for one that is only read, such as less or svg.
    return extension ? extension->Write : std::nullopt;
}

std::span<const TPaletteExtension> PaletteExtensions()
{
    return Extensions;
}

QString FilePatterns(const std::function<bool(const TPaletteExtension &)> &which)
{
    QStringList patterns;
    for (const TPaletteExtension &extension : Extensions)
        if (which(extension))
            patterns << QStringLiteral("*.") + QLatin1String(extension.Suffix);
    return patterns.join(u' ');
}

const char *SaveSuffix(TPaletteFormat format)
{
    // Tailwind has no row of its own, so it is saved with the css suffix.
    if (format == TPaletteFormat::Tailwind)
        format = TPaletteFormat::Css;
    for (const TPaletteExtension &extension : Extensions)
        if (extension.Write == format)
            return extension.Suffix;
    // An empty suffix for a format no row writes, such as TextColours.
    return "";
}

QString WriteExtensionList()
{
    QStringList suffixes;
    for (const TPaletteExtension &extension : Extensions)
        if (extension.Write)
            suffixes << u'.' + QLatin1String(extension.Suffix);
    return suffixes.join(QStringLiteral(", "));
}

bool CanRead(TPaletteFormat format)
{
    switch (format) {
    case TPaletteFormat::Text:
    case TPaletteFormat::Aco:
    case TPaletteFormat::Gpl:
    case TPaletteFormat::Ase:
    case TPaletteFormat::TextColours:
        return true;
    default:
        return false;
    }
}

TColorPairs ReadPalette(const QString &fileName, TPaletteFormat format)
{
    // Formats that are only written give an empty pair list rather than an error.
    if (!CanRead(format))
        return {};
    const QByteArray bytes = ReadWholeFile(fileName);
    TColorPairs pairs;
    switch (format) {
    case TPaletteFormat::Aco:
        pairs = TACOReadWrite::ReadColors(bytes);
        break;
    case TPaletteFormat::Gpl:
        pairs = TGPLReadWrite::ReadColors(DecodeTextLines(bytes));
        break;
    case TPaletteFormat::Ase:
        // ASE and text-colour pairs are already in list order and skip the reversal.
        return TASEReadWrite::ReadColors(bytes);
    case TPaletteFormat::TextColours:
        return ReadTextColours(bytes);
    default:
        return ReadTextColors(bytes);
    }
    // Swatch files list the bottom entry first.
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

TOpenResult OpenPalette(const QString &fileName, TColorList &list, TPaletteFormat format)
{
    if (!QFileInfo::exists(fileName))
        return {TOpenResult::Missing, QString()};
    // The seed's three readers empty the list first; the newer ones touch it only on success.
    const bool keepOnFailure =
        format == TPaletteFormat::Ase || format == TPaletteFormat::TextColours;
    if (!keepOnFailure)
        list.ClearAll();
    TColorPairs pairs;
    try {
        pairs = ReadPalette(fileName, format);
    } catch (const std::exception &error) {
        // The error's UTF-8 what() becomes the reason; for the formats emptied above, the list
        // stays empty.
        return {TOpenResult::Failed,
                Translate(QStringLiteral("%1 is not a correct colour list file: %2"))
                    .arg(fileName, QString::fromUtf8(error.what()))};
    }
    // Only the text-colour reader reports an empty result as NoColour; for the other formats an
    // empty file opens as an empty list.
    if (format == TPaletteFormat::TextColours && pairs.isEmpty())
        return {TOpenResult::NoColour, QString()};
    // Emptied again here because ASE and text-colour reads kept the list until now.
    list.ClearAll();
    for (const TNamedColor &pair : pairs)
        list.Append(pair.Colour, pair.Name);
    return {TOpenResult::Opened, QString()};
}

void SavePalette(const QString &fileName, TPaletteFormat format, const TColorList &list,
                 const TCodeOptions &options, const QString &displayTypeName)
{
    QByteArray bytes;
    switch (format) {
    case TPaletteFormat::Html:
        bytes = HtmlColorListPage(list, options, displayTypeName);
        break;
    case TPaletteFormat::Aco:
        bytes = TACOReadWrite::WriteColors(PairsBottomToTop(list));
        break;
    case TPaletteFormat::Gpl:
        bytes = GplBytes(fileName, list);
        break;
    case TPaletteFormat::Ase:
        // ASE is written top to bottom with first comment lines, unlike ACO and GPL, which go
        // bottom to top with full comments.
        bytes = TASEReadWrite::WriteColors(PairsFirstLines(list));
        break;
    case TPaletteFormat::Css:
        bytes = CssPalette(list, options);
        break;
    case TPaletteFormat::Scss:
        bytes = ScssPalette(list, options);
        break;
    case TPaletteFormat::Json:
        bytes = JsonPalette(list, options);
        break;
    case TPaletteFormat::Tailwind:
        bytes = TailwindPalette(list);
        break;
    case TPaletteFormat::Text:
        bytes = WriteTextColors(list);
        break;
    case TPaletteFormat::TextColours:
        // No extension row saves as TextColours; the throw comes before any file is touched.
        ThrowError(QStringLiteral("Colours in a text file are only read"));
    }
    // The file is written only once the whole content is built, so an exception from a formatter
    // leaves it as it was.
    SaveWholeFile(fileName, bytes);
}
