#include "colourlist/TextFormat.h"

#include "colourlist/TextLines.h"

namespace {

// Reads two hexadecimal digits at pos; -1 when there are none.
int HexPair(QStringView line, qsizetype pos)
{
    if (pos + 2 > line.size())
        return -1;
    const int high = HexValue(line[pos]);
    const int low = HexValue(line[pos + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

QString UpperHexRGB(TColor colour)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString text(6, Qt::Uninitialized);
    for (int i = 0; i < 3; ++i) {
        const unsigned byte = colour >> (8 * i) & 0xFF;
        text[2 * i] = QChar(Digits[byte >> 4]);
        text[2 * i + 1] = QChar(Digits[byte & 0xF]);
    }
    return text;
}

std::optional<TTextLine> MatchTextLine(QStringView line)
{
    // The optional blanks cannot be given back usefully: a blank is never a hexadecimal digit,
    // so taking the blank whenever it is there is the only way the pattern can match.
    int bytes[3];
    qsizetype pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && pos < line.size() && line[pos] == u' ')
            ++pos;
        bytes[i] = HexPair(line, pos);
        if (bytes[i] < 0)
            return std::nullopt;
        pos += 2;
    }
    return TTextLine{ColourFromBytes(bytes[0], bytes[1], bytes[2]), line.mid(pos)};
}

TColorPairs ReadTextColors(const QByteArray &bytes)
{
    TColorPairs pairs;
    const QString text = DecodeText(bytes);
    ForEachLine(text, [&pairs](QStringView line) {
        if (const auto match = MatchTextLine(line))
            pairs.append({match->Rest.toString(), match->Colour});
    });
    return pairs;
}

QByteArray WriteTextColors(const TColorList &list)
{
    TTextLinesWriter writer;
    QString line;
    for (const TColor colour : list.Entries()) {
        line = UpperHexRGB(colour);
        const QString comment = TrimLow(list.Comments().GetComment(colour));
        if (!comment.isEmpty())
            line += u' ' + comment;
        writer.AddLine(line);
    }
    return writer.Bytes();
}
