/*
 * Reads and writes GIMP palette lines: ReadColors runs ReadLine over each line, and ReadLine scans
 * three integers with ScanInteger from the text up to the first tab. Lines without a tab or
 * without three leading numbers, such as the header lines, yield nothing and are skipped.
 * WriteColors gives the colour lines only; the caller puts HeaderLines before them.
 */
#include "colourlist/GPLImpExp.h"

#include "colourlist/FileIO.h"
#include "colourlist/TextLines.h"
#include "lang/GUILang.h"

#include <QFileInfo>
#include <limits>

namespace {

// Scans "%d" at pos: blanks, one optional sign, decimal digits. Nothing when no number starts
// there; a sign without digits and a number beyond the signed 32-bit range throw.
std::optional<qint32> ScanInteger(QStringView text, qsizetype &pos)
{
    qsizetype p = pos;
    while (p < text.size() && text[p] == u' ')
        ++p;
    const qsizetype start = p;
    bool negative = false;
    if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) {
        negative = text[p] == u'-';
        ++p;
    }
    const qsizetype digits = p;
    qint64 value = 0;
    // The negative limit is one larger so that -2147483648 is accepted; a value past the limit is
    // clamped and flagged, so the sum never grows beyond qint64.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                  : std::numeric_limits<qint32>::max();
    bool overflow = false;
    while (p < text.size() && text[p] >= u'0' && text[p] <= u'9') {
        value = value * 10 + (text[p].unicode() - u'0');
        if (value > limit) {
            overflow = true;
            value = limit;
        }
        ++p;
    }
    // Blanks alone count as no number, and pos is left where it was.
    if (p == start)
        return std::nullopt;
    // The message quotes the sign and every digit, including those after the point of overflow.
    if (p == digits || overflow) {
        qsizetype end = p;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        ThrowError(Translate(QStringLiteral("\"%1\" is not a valid integer"))
                       .arg(text.mid(start, end - start).toString()));
    }
    pos = p;
    return qint32(negative ? -value : value);
}

} // namespace

std::optional<TNamedColor> TGPLReadWrite::ReadLine(QStringView line)
{
    const QStringView text = TrimLowLeft(line);
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return std::nullopt;
    // The head keeps the tab, so the third number ends there; anything between the third number
    // and the tab is ignored.
    const QStringView head = text.left(tab + 1);
    qsizetype pos = 0;
    quint8 bytes[3];
    for (quint8 &byte : bytes) {
        const auto number = ScanInteger(head, pos);
        if (!number)
            return std::nullopt;
        // Only the low byte is kept: 256 reads as 0 and -1 as 255.
        byte = quint8(quint32(*number) & 0xFF);
    }
    return TNamedColor{text.mid(tab + 1).toString(), ColourFromBytes(bytes[0], bytes[1], bytes[2])};
}

TColorPairs TGPLReadWrite::ReadColors(const QStringList &lines)
{
    TColorPairs pairs;
    for (const QString &line : lines)
        if (auto pair = ReadLine(line))
            pairs.append(std::move(*pair));
    return pairs;
}

QStringList TGPLReadWrite::WriteColors(const TColorPairs &pairs)
{
    QStringList lines;
    lines.reserve(pairs.size());
    for (const TNamedColor &pair : pairs)
        lines.append(QString::number(pair.Colour & 0xFF) + u' ' +
                     QString::number(pair.Colour >> 8 & 0xFF) + u' ' +
                     QString::number(pair.Colour >> 16 & 0xFF) + u'\t' + pair.Name);
    return lines;
}

QStringList TGPLReadWrite::HeaderLines(const QString &fileName)
{
    return {QStringLiteral("GIMP Palette"),
            QStringLiteral("Name: ") + QFileInfo(fileName).completeBaseName(), QStringLiteral("#")};
}
