// Opening a colour list file of any of the three readable formats, and the four writers.

#include "colourlist/ACOImpExp.h"
#include "colourlist/ColourList.h"
#include "colourlist/FileIO.h"
#include "colourlist/GPLImpExp.h"
#include "colourlist/HtmlFormat.h"
#include "colourlist/TextFormat.h"
#include "colourlist/TextLines.h"
#include "lang/GUILang.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace {

// The list's entries from the bottom to the top, each named with its colour's comment.
TColorPairs PairsBottomToTop(const TColorList &list)
{
    TColorPairs pairs;
    pairs.reserve(list.Count());
    for (int i = list.Count() - 1; i >= 0; --i)
        pairs.append({list.Comments().GetComment(list.At(i)), list.At(i)});
    return pairs;
}

// The whole file decoded; nothing is appended to the list until this has succeeded.
TColorPairs ReadPairs(const QString &fileName, bool &lastFirst)
{
    const QByteArray bytes = ReadWholeFile(fileName);
    lastFirst = true;
    if (fileName.endsWith(QLatin1String(".aco"), Qt::CaseInsensitive))
        return TACOReadWrite::ReadColors(bytes);
    if (fileName.endsWith(QLatin1String(".gpl"), Qt::CaseInsensitive))
        return TGPLReadWrite::ReadColors(DecodeTextLines(bytes));
    lastFirst = false;
    return ReadTextColors(bytes);
}

} // namespace

QString OpenColorList(const QString &fileName, TColorList &list)
{
    if (!QFileInfo::exists(fileName))
        return QString();
    list.ClearAll();
    TColorPairs pairs;
    bool lastFirst = false;
    try {
        pairs = ReadPairs(fileName, lastFirst);
    } catch (const std::exception &error) {
        return Translate(QStringLiteral("%1 is not a correct colour list file: %2"))
            .arg(fileName, QString::fromUtf8(error.what()));
    }
    // Swatch files list the bottom entry first; text files the top entry.
    if (lastFirst)
        std::reverse(pairs.begin(), pairs.end());
    for (const TNamedColor &pair : pairs)
        list.Append(pair.Colour, pair.Name);
    return QString();
}

void SaveTextColorList(const QString &fileName, const TColorList &list)
{
    SaveWholeFile(fileName, WriteTextColors(list));
}

void SaveHtmlColorList(const QString &fileName, const TColorList &list, const TCodeOptions &options,
                       const QString &displayTypeName)
{
    SaveWholeFile(fileName, HtmlColorListPage(list, options, displayTypeName));
}

void SaveAcoColorList(const QString &fileName, const TColorList &list)
{
    SaveWholeFile(fileName, TACOReadWrite::WriteColors(PairsBottomToTop(list)));
}

void SaveGplColorList(const QString &fileName, const TColorList &list)
{
    TTextLinesWriter writer;
    for (const QString &line : TGPLReadWrite::HeaderLines(fileName))
        writer.AddLine(line);
    for (const QString &line : TGPLReadWrite::WriteColors(PairsBottomToTop(list)))
        writer.AddLine(line);
    SaveWholeFile(fileName, writer.Bytes());
}
