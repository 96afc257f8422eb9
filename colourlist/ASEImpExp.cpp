/*
 * Reads and writes .ase swatch files. TAseReader checks the header, then walks the counted blocks
 * with one cursor over the whole file. Each colour or group-start block gets a cursor of its own
 * that ends at the block's end, and other block types are skipped unread. Colour blocks become
 * pairs through ModelColor, in file order. WriteColors writes one RGB colour entry per pair.
 */
#include "colourlist/ASEImpExp.h"

#include "colour/GamutMap.h"
#include "colourlist/FileIO.h"

#include <QString>
#include <bit>
#include <cmath>

namespace {

// Big-endian reader over a range of the file's bytes; every read is checked against the end of
// the range first, and the failure names what was being read.
class TAseCursor
{
public:
    TAseCursor(const QByteArray &bytes, qsizetype begin, qsizetype end)
        : FData(reinterpret_cast<const uchar *>(bytes.constData())), FPos(begin), FEnd(end)
    {
    }

    qsizetype Pos() const { return FPos; }
    qsizetype Left() const { return FEnd - FPos; }
    bool Has(qsizetype count) const { return count >= 0 && count <= FEnd - FPos; }

    // Word, Latin1 and Skip do no bounds checking of their own; every caller confirms the bytes
    // with Has before reading.
    quint16 Word()
    {
        const quint16 word = quint16(FData[FPos] << 8 | FData[FPos + 1]);
        FPos += 2;
        return word;
    }

    quint32 LongWord()
    {
        const quint32 high = Word();
        return high << 16 | Word();
    }

    float Float() { return std::bit_cast<float>(LongWord()); }

    QByteArray Latin1(qsizetype count)
    {
        QByteArray text(reinterpret_cast<const char *>(FData + FPos), count);
        FPos += count;
        return text;
    }

    // units UTF-16 code units; the name ends at the first zero unit (the terminator).
    QString Utf16(qsizetype units)
    {
        QString text;
        text.reserve(units);
        bool ended = false;
        for (qsizetype i = 0; i < units; ++i) {
            const quint16 unit = Word();
            // After a zero unit the remaining units are still read, so the cursor ends past all of
            // them, but they are dropped.
            ended = ended || unit == 0;
            if (!ended)
                text.append(QChar(unit));
        }
        return text;
    }

    void Skip(qsizetype count) { FPos += count; }

private:
    const uchar *FData;
    qsizetype FPos;
    qsizetype FEnd;
};

struct TAseModel
{
    const char *Name; // four characters as stored
    int Values;
};

const TAseModel Models[] = {{"RGB ", 3}, {"CMYK", 4}, {"LAB ", 3}, {"Gray", 1}};

// The model's name as a message shows it: printable ASCII kept, every other byte as \xNN.
QString Printable(const QByteArray &name)
{
    QString text;
    for (const char c : name) {
        const auto u = uchar(c);
        // Example: the model bytes R, G, B, 0x01 show as RGB\x01.
        if (u >= 0x20 && u < 0x7F)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

quint8 Byte(double unit)
{
    // Clamps the unit to 0-1 before scaling: -0.2 gives 0, 0.5 gives 127.5 which rounds to even
    // 128, and 1.4 gives 255.
    return quint8(Round(255 * (unit > 0 ? (unit < 1 ? unit : 1.0) : 0.0)));
}

// CIE Lab relative to D50; a colour outside sRGB is gamut-mapped.
TColor LabColour(double l, double a, double b)
{
    const std::optional<TColorResult> colour = SpaceToColor(csLab, TVec3{l, a, b});
    // When SpaceToColor yields nothing the colour falls back to 0.
    return colour ? colour->Colour : 0;
}

TColor ModelColor(int model, const float *v)
{
    switch (model) {
    case 0:
        return ColourFromBytes(Byte(v[0]), Byte(v[1]), Byte(v[2]));
    case 1:
        return PackColor(CMYKToRGB(TCMYK{v[0], v[1], v[2], v[3]}));
    case 2:
        // L is stored as a fraction of 100; a and b as they are.
        return LabColour(100.0 * v[0], v[1], v[2]);
    default: {
        // Gray as a level of light: 0 black, 1 white.
        const quint8 grey = Byte(v[0]);
        return ColourFromBytes(grey, grey, grey);
    }
    }
}

class TAseReader
{
public:
    explicit TAseReader(const QByteArray &bytes) : FBytes(bytes) {}

    TColorPairs Read()
    {
        TAseCursor file(FBytes, 0, FBytes.size());
        // The || stops before Latin1 can read a file shorter than 4 bytes.
        if (!file.Has(4) || file.Latin1(4) != "ASEF")
            ThrowError(QStringLiteral("it does not begin with the signature ASEF"));
        if (!file.Has(8))
            ThrowError(QStringLiteral("the file ends inside its header"));
        const quint16 major = file.Word(), minor = file.Word();
        if (major != 1)
            ThrowError(QStringLiteral("unsupported version %1.%2").arg(major).arg(minor));
        const quint32 count = file.LongWord();
        // block is one-based, so a file whose first block is missing is reported as holding 0 of
        // its count.
        for (quint32 block = 1; block <= count; ++block) {
            if (!file.Has(6))
                ThrowError(QStringLiteral("the file holds %1 of the %2 blocks it counts")
                               .arg(block - 1)
                               .arg(count));
            const qsizetype start = file.Pos();
            const quint16 type = file.Word();
            const quint32 length = file.LongWord();
            // The block header is 6 bytes, the type word and the length long word, which Has(6)
            // above covers. The stated length counts only the bytes after that header.
            if (!file.Has(length))
                ThrowError(QStringLiteral("block %1 (at byte %2) is %3 bytes long, past the end "
                                          "of the file")
                               .arg(block)
                               .arg(start)
                               .arg(length));
            // Each inner cursor ends at the block's end, so a block's contents cannot read into
            // the next block. file.Skip then moves on by the full length, however much was read.
            if (type == TASEReadWrite::ColorEntry)
                ReadColorBlock(TAseCursor(FBytes, file.Pos(), file.Pos() + length), block);
            else if (type == TASEReadWrite::GroupStart)
                ReadGroupStart(TAseCursor(FBytes, file.Pos(), file.Pos() + length), block);
            file.Skip(length);
        }
        return FPairs;
    }

private:
    // The group's name is checked but not kept: the list has no groups.
    static void ReadGroupStart(TAseCursor &&block, quint32 index) { ReadName(block, index); }

    static QString ReadName(TAseCursor &block, quint32 index)
    {
        if (!block.Has(2))
            ThrowError(QStringLiteral("block %1 is too short for its name length").arg(index));
        const quint16 units = block.Word();
        // 2 x units is computed in qsizetype, so it cannot overflow for any 16-bit count.
        if (!block.Has(2 * qsizetype(units)))
            ThrowError(QStringLiteral("the name of block %1 (%2 UTF-16 units) runs past the end "
                                      "of the block")
                           .arg(index)
                           .arg(units));
        return block.Utf16(units);
    }

    void ReadColorBlock(TAseCursor &&block, quint32 index)
    {
        const QString name = ReadName(block, index);
        if (!block.Has(4))
            ThrowError(QStringLiteral("block %1 ends before its colour model").arg(index));
        const QByteArray modelName = block.Latin1(4);
        int model = -1;
        // Compared against all four stored characters, trailing space included, so "RGB" without
        // its space does not match.
        for (int m = 0; m < int(std::size(Models)); ++m)
            if (modelName == Models[m].Name)
                model = m;
        if (model < 0)
            ThrowError(QStringLiteral("block %1 has the colour model \"%2\", which is none of "
                                      "RGB, CMYK, LAB and Gray")
                           .arg(index)
                           .arg(Printable(modelName)));
        const int values = Models[model].Values;
        // 4 bytes per float plus the 2-byte colour type word; for CMYK that is 18 bytes.
        if (!block.Has(4 * values + 2))
            ThrowError(QStringLiteral("block %1 ends inside its %2 colour values")
                           .arg(index)
                           .arg(QString::fromLatin1(modelName).trimmed()));
        float v[4] = {};
        for (int i = 0; i < values; ++i) {
            v[i] = block.Float();
            // NaN and infinities are rejected here, so Byte, CMYKToRGB and the Lab conversion only
            // see finite values.
            if (!std::isfinite(v[i]))
                ThrowError(QStringLiteral("block %1 holds a colour value that is not a number")
                               .arg(index));
        }
        block.Word(); // the colour type: global, spot or normal; the list has no use for it
        FPairs.append({name, ModelColor(model, v)});
    }

    const QByteArray &FBytes;
    TColorPairs FPairs;
};

void AppendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

void AppendLongWord(QByteArray &bytes, quint32 word)
{
    AppendWord(bytes, quint16(word >> 16));
    AppendWord(bytes, quint16(word & 0xFFFF));
}

} // namespace

TColorPairs TASEReadWrite::ReadColors(const QByteArray &bytes)
{
    return TAseReader(bytes).Read();
}

QByteArray TASEReadWrite::WriteColors(const TColorPairs &pairs)
{
    QByteArray bytes("ASEF");
    AppendWord(bytes, 1);
    AppendWord(bytes, 0);
    AppendLongWord(bytes, quint32(pairs.size()));
    for (const TNamedColor &pair : pairs) {
        QStringView name = pair.Name;
        constexpr qsizetype MaxUnits = 0xFFFE; // the terminator makes the length 0xFFFF
        // A name longer than 0xFFFE units is cut there. The cut is one unit shorter when the last
        // kept unit would be a high surrogate without its low half.
        if (name.size() > MaxUnits)
            name = name.first(name[MaxUnits - 1].isHighSurrogate() ? MaxUnits - 1 : MaxUnits);
        // The block length after the 6-byte header: the name length word, the name units with the
        // terminator, the model, three floats and the colour type word. For the name "Red" that is
        // 2 + 8 + 4 + 12 + 2 = 28.
        const quint32 length = quint32(2 + 2 * (name.size() + 1) + 4 + 3 * 4 + 2);
        AppendWord(bytes, ColorEntry);
        AppendLongWord(bytes, length);
        AppendWord(bytes, quint16(name.size() + 1));
        for (const QChar c : name)
            AppendWord(bytes, c.unicode());
        AppendWord(bytes, 0);
        bytes.append("RGB ", 4);
        const TColorRGB rgb = UnpackColor(pair.Colour);
        for (const quint8 channel : {rgb.R, rgb.G, rgb.B})
            AppendLongWord(bytes, std::bit_cast<quint32>(float(channel) / 255.0f));
        AppendWord(bytes, Normal);
    }
    return bytes;
}
