/*
 * Reads and writes .aco swatch files. TAcoCursor walks the bytes big-endian and throws through
 * ThrowError once a read would run past the end. ReadColors loops over the sections, decodes each
 * record through RecordColor and merges names of repeated colours. WriteColors emits the two
 * sections from the pair list.
 */
#include "colourlist/ACOImpExp.h"

#include "colourlist/FileIO.h"
#include "lang/GUILang.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Big-endian reader over the file's bytes that fails at the end of the data.
class TAcoCursor
{
public:
    explicit TAcoCursor(const QByteArray &bytes) : FData(bytes) {}

    bool AtEnd() const { return FPos >= FData.size(); }

    void Need(qint64 count) const
    {
        if (count > FData.size() - FPos)
            ThrowError(
                Translate(QStringLiteral("Unexpected end of file: %1 more bytes needed at byte %2"))
                    .arg(count)
                    .arg(FPos));
    }

    quint16 Word()
    {
        Need(2);
        const auto *p = reinterpret_cast<const uchar *>(FData.constData()) + FPos;
        FPos += 2;
        return quint16(p[0] << 8 | p[1]);
    }

    quint32 LongWord()
    {
        const quint32 high = Word();
        return high << 16 | Word();
    }

    QString Utf16(qint64 units)
    {
        Need(2 * units);
        QString text(units, Qt::Uninitialized);
        for (qint64 i = 0; i < units; ++i)
            text[i] = QChar(Word());
        return text;
    }

private:
    const QByteArray &FData;
    qint64 FPos = 0;
};

void AppendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

void AppendRecord(QByteArray &bytes, TColor colour)
{
    AppendWord(bytes, 0);
    AppendWord(bytes, quint16((colour & 0xFF) << 8));
    AppendWord(bytes, quint16((colour >> 8 & 0xFF) << 8));
    AppendWord(bytes, quint16((colour >> 16 & 0xFF) << 8));
    AppendWord(bytes, 0);
}

} // namespace

TColor TACOReadWrite::RecordColor(quint16 space, quint16 w, quint16 x, quint16 y, quint16 z)
{
    switch (space) {
    case 0:
        return ColourFromBytes(w >> 8, x >> 8, y >> 8);
    case 1: {
        // HSB components are scaled to degrees and percent: 65535 / 360 is about 182.04 and 65535
        // / 100 is 655.35. For example, w 32768 gives a hue of about 180.
        const TColorRGB rgb = HSVToRGB(THSV{w / 182.04, x / 655.35, y / 655.35});
        return ColourFromBytes(rgb.R, rgb.G, rgb.B);
    }
    case 2: {
        const auto ink = [z](quint16 v) {
            // Each ink is scaled by z and clamped to 255. With z 65535 and v 65535 the result is
            // 255; with z 0 every channel is 0.
            return quint8(std::min<qint64>(255, Round((z / 65535.0) * ((v / 65535.0) * 255))));
        };
        return ColourFromBytes(ink(w), ink(x), ink(y));
    }
    case 8: {
        // The grey level is computed in single precision.
        float g = std::nearbyint(float(w) / 39.0625f);
        if (g >= 255.0f)
            g = 255.0f;
        const auto grey = quint8(255 - int(g));
        return ColourFromBytes(grey, grey, grey);
    }
    default:
        ThrowError(Translate(QStringLiteral("Unsupported color space: %1")).arg(space));
    }
}

TColorPairs TACOReadWrite::ReadColors(const QByteArray &bytes)
{
    TColorPairs pairs;
    QHash<TColor, qsizetype> firstOfColour;
    TAcoCursor cursor(bytes);
    while (!cursor.AtEnd()) {
        // Clearing at the start of each section is what lets a later section replace the earlier
        // ones; firstOfColour indexes only the current section.
        pairs.clear();
        firstOfColour.clear();
        const quint16 version = cursor.Word();
        if (version != 1 && version != 2)
            ThrowError(Translate(QStringLiteral("Unsupported version: %1")).arg(version));
        const quint16 count = cursor.Word();
        for (int i = 0; i < count; ++i) {
            const quint16 space = cursor.Word();
            if (space != 0 && space != 1 && space != 2 && space != 8)
                ThrowError(Translate(QStringLiteral("Unsupported color space: %1")).arg(space));
            const quint16 w = cursor.Word(), x = cursor.Word(), y = cursor.Word(),
                          z = cursor.Word();
            QString name;
            if (version == 2) {
                const quint32 length = cursor.LongWord();
                if (length == 0)
                    ThrowError(Translate(QStringLiteral("Invalid name length: 0")));
                // The stored length counts the terminator, so length - 1 units are the name. A
                // length of 0, rejected above, would make that count wrap to 2^32 - 1.
                name = cursor.Utf16(length - 1);
                cursor.Word(); // the terminator, whatever its value
            }
            const TColor colour = RecordColor(space, w, x, y, z);
            // Example: an unnamed red record followed by a red record named Red yields one pair
            // named Red. A third red record, named or not, is appended as a separate pair.
            const auto first = firstOfColour.constFind(colour);
            if (first == firstOfColour.constEnd()) {
                firstOfColour.insert(colour, pairs.size());
                pairs.append({name, colour});
            } else if (!name.isEmpty() && pairs[*first].Name.isEmpty()) {
                pairs[*first].Name = name;
            } else {
                pairs.append({name, colour});
            }
        }
    }
    return pairs;
}

QByteArray TACOReadWrite::WriteColors(const TColorPairs &pairs)
{
    if (pairs.size() > MaxColors)
        ThrowError(
            Translate(QStringLiteral("An ACO file holds at most %1 colours; the list has %2"))
                .arg(MaxColors)
                .arg(pairs.size()));
    QByteArray bytes;
    // 8 bytes for the two section headers, and 26 per pair: a 10-byte record in each section plus
    // a 4-byte name length and the 2-byte terminator. Name characters come on top.
    bytes.reserve(8 + pairs.size() * 26);
    AppendWord(bytes, 1);
    AppendWord(bytes, quint16(pairs.size()));
    for (const TNamedColor &pair : pairs)
        AppendRecord(bytes, pair.Colour);
    AppendWord(bytes, 2);
    AppendWord(bytes, quint16(pairs.size()));
    for (const TNamedColor &pair : pairs) {
        AppendRecord(bytes, pair.Colour);
        const quint32 length = quint32(pair.Name.size()) + 1;
        // The length goes out as two words, high word first, so it is not cut to 16 bits.
        AppendWord(bytes, quint16(length >> 16));
        AppendWord(bytes, quint16(length & 0xFFFF));
        for (const QChar c : pair.Name)
            AppendWord(bytes, c.unicode());
        AppendWord(bytes, 0);
    }
    return bytes;
}
