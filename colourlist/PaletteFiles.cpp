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

struct TExtension
{
    const char *Suffix;
    TPaletteFormat Format;
};

// Extensions Open reads by their own format; anything else is a colour list.
const TExtension ReadExtensions[] = {
    {".aco", TPaletteFormat::Aco},          {".gpl", TPaletteFormat::Gpl},
    {".ase", TPaletteFormat::Ase},          {".css", TPaletteFormat::TextColours},
    {".scss", TPaletteFormat::TextColours}, {".less", TPaletteFormat::TextColours},
    {".json", TPaletteFormat::TextColours}, {".svg", TPaletteFormat::TextColours},
    {".html", TPaletteFormat::TextColours},
};

const TExtension WriteExtensions[] = {
    {".txt", TPaletteFormat::Text},  {".htm", TPaletteFormat::Html},
    {".html", TPaletteFormat::Html}, {".aco", TPaletteFormat::Aco},
    {".gpl", TPaletteFormat::Gpl},   {".ase", TPaletteFormat::Ase},
    {".css", TPaletteFormat::Css},   {".scss", TPaletteFormat::Scss},
    {".json", TPaletteFormat::Json},
};

template <size_t N>
std::optional<TPaletteFormat> FormatOf(const QString &fileName, const TExtension (&table)[N])
{
    for (const TExtension &extension : table)
        if (fileName.endsWith(QLatin1String(extension.Suffix), Qt::CaseInsensitive))
            return extension.Format;
    return std::nullopt;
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
    return FormatOf(fileName, ReadExtensions).value_or(TPaletteFormat::Text);
}

std::optional<TPaletteFormat> WriteFormatOf(const QString &fileName)
{
    return FormatOf(fileName, WriteExtensions);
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
        return {TOpenResult::Failed,
                Translate(QStringLiteral("%1 is not a correct colour list file: %2"))
                    .arg(fileName, QString::fromUtf8(error.what()))};
    }
    if (format == TPaletteFormat::TextColours && pairs.isEmpty())
        return {TOpenResult::NoColour, QString()};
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
        ThrowError(QStringLiteral("Colours in a text file are only read"));
    }
    SaveWholeFile(fileName, bytes);
}
