/*
 * Checks the ACO swatch reader and writer byte for byte. Hand-built files made of big-endian
 * 16-bit words go into TACOReadWrite::ReadColors, and WriteColors output is compared with the
 * expected bytes. A file holds a version 1 section of unnamed records and then a version 2 section
 * that repeats them with UTF-16 names. Each section is a version word, a count word and five-word
 * records, a colour space followed by four channel words. The AcoFile fixture adds a scratch
 * directory for the tests that save and open real files.
 */
#include "ListFixture.h"

#include "colourlist/ACOImpExp.h"

#include <stdexcept>

namespace {

// Big-endian 16-bit words.
QByteArray Words(std::initializer_list<quint16> words)
{
    QByteArray bytes;
    for (const quint16 word : words) {
        bytes.append(char(word >> 8));
        bytes.append(char(word & 0xFF));
    }
    return bytes;
}

// A version 2 RGB record with the name.
QByteArray NamedRecord(TColor colour, const QString &name)
{
    // TColor keeps red in its low byte, so red goes to the second word as byte << 8 and blue, from
    // bits 16 to 23, goes to the fourth; each channel sits in the high byte of its word. The zero
    // after the fourth channel word and the length word together form the 32-bit name length,
    // whose high word is zero here.
    QByteArray bytes = Words({0, quint16((colour & 0xFF) << 8), quint16(colour & 0xFF00),
                              quint16(colour >> 8 & 0xFF00), 0, 0, quint16(name.size() + 1)});
    // Names are written as raw UTF-16 units, then a zero terminator that the length counts.
    for (const QChar c : name)
        bytes += Words({c.unicode()});
    return bytes + Words({0});
}

// Returns the runtime_error message from reading, or "no error", so that a missing throw shows up
// as a plain string mismatch.
std::string ReadError(const QByteArray &bytes)
{
    try {
        TACOReadWrite::ReadColors(bytes);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no error";
}

} // namespace

class AcoFile : public ScratchDir
{
};

TEST_F(AcoFile, WritesTheFortyByteExampleAndReadsItBack)
{
    const QString fileName = Path("red.aco");
    SaveAcoColorList(fileName, MakeList({{Red, "Red"}}));
    // The 40 bytes are a 14-byte version 1 section (version 1, count 1, space 0, channels FF00
    // 0000 0000, 0) and a 26-byte version 2 section: the same record, the 32-bit name length 4,
    // then the units of "Red" and the terminator.
    const QByteArray expected = QByteArray::fromHex("0001000100 00FF00000000000000"
                                                    "0002000100 00FF0000000000000000000004"
                                                    "0052006500640000");
    EXPECT_EQ(Read(fileName), expected);
    ASSERT_EQ(Read(fileName).size(), 40);

    TColorList list;
    // An empty string from OpenColorList means the file was read.
    EXPECT_EQ(OpenColorList(fileName, list), QString());
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Red, "Red"}}));
}

TEST(AcoFormat, WritesBottomEntryFirstInBothSections)
{
    const TColorPairs pairs = {{"B", Blue}, {"A", Green}};
    const QByteArray bytes = TACOReadWrite::WriteColors(pairs);
    // Each section holds the records in the order of the pairs, Blue before Green.
    const QByteArray expected = Words({1, 2, 0, 0, 0, 0xFF00, 0, 0, 0, 0xFF00, 0, 0, 2, 2}) +
                                NamedRecord(Blue, "B") + NamedRecord(Green, "A");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(TACOReadWrite::ReadColors(bytes), pairs);
}

TEST(AcoFormat, ConvertsEveryColourSpace)
{
    struct Case
    {
        quint16 Space, W, X, Y, Z;
        TColor Expected;
    };
    // Space 0 keeps only each word's high byte, so 0x12FF gives 0x12 and 0x56AB gives 0x56. CMYK
    // words count 65535 as no ink, so 32768, 16384 and 1 give channels 0x80, 0x40 and 0. Space 8
    // is an amount of black from 0 to 10000 that is taken from 255, and 65535 saturates at black.
    const Case cases[] = {
        {0, 0x12FF, 0x3400, 0x56AB, 0xFFFF, 0x563412},
        {1, 0, 65535, 65535, 0, Red},     // hue 0, full saturation and brightness
        {1, 5000, 0, 32768, 0, 0x808080}, // no saturation: grey of 50.0008 percent
        {1, 65535, 65535, 65535, 0, Red}, // hue just above 360 wraps to the first sector
        {2, 65535, 65535, 65535, 65535, White},
        {2, 65535, 65535, 65535, 0, Black},
        {2, 0, 65535, 65535, 65535, 0xFFFF00},
        {2, 32768, 16384, 1, 65535, 0x004080},
        {8, 0, 0, 0, 0, White},
        {8, 10000, 0, 0, 0, Black},
        {8, 5000, 0, 0, 0, 0x7F7F7F}, // 5000 / 39.0625 = 128
        {8, 20, 0, 0, 0, 0xFEFEFE},   // 0.512 rounds to 1
        {8, 60, 0, 0, 0, 0xFDFDFD},   // 1.536 rounds to 2
        {8, 65535, 0, 0, 0, Black},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TACOReadWrite::RecordColor(c.Space, c.W, c.X, c.Y, c.Z), c.Expected)
            << c.Space << " " << c.W << " " << c.X << " " << c.Y << " " << c.Z;
}

TEST(AcoFormat, LaterSectionsReplaceEarlierOnes)
{
    // Version 1: red and green; version 2: blue named Sea.
    const QByteArray file = Words({1, 2, 0, 0xFF00, 0, 0, 0, 0, 0, 0xFF00, 0, 0}) + Words({2, 1}) +
                            NamedRecord(Blue, "Sea");
    EXPECT_EQ(TACOReadWrite::ReadColors(file), (TColorPairs{{"Sea", Blue}}));

    const QByteArray versionOneOnly = Words({1, 1, 0, 0xFF00, 0, 0, 0});
    EXPECT_EQ(TACOReadWrite::ReadColors(versionOneOnly), (TColorPairs{{"", Red}}));

    // An empty later section still empties the result, while a version 1 section after an empty
    // version 2 section gives its unnamed Red back, so the order in the file decides and the
    // version number does not.
    EXPECT_TRUE(TACOReadWrite::ReadColors(versionOneOnly + Words({2, 0})).isEmpty());
    EXPECT_EQ(TACOReadWrite::ReadColors(Words({2, 0}) + versionOneOnly), (TColorPairs{{"", Red}}));
    // Empty input raises no error and gives an empty list.
    EXPECT_TRUE(TACOReadWrite::ReadColors(QByteArray()).isEmpty());
}

TEST(AcoFormat, MergesUnnamedAndNamedRecordsOfOneColour)
{
    // An unnamed Blue followed later by a named Blue comes out as one entry named Sky, in the
    // place of the unnamed one.
    const QByteArray unnamedThenNamed =
        Words({2, 3}) + NamedRecord(Blue, "") + NamedRecord(Red, "") + NamedRecord(Blue, "Sky");
    EXPECT_EQ(TACOReadWrite::ReadColors(unnamedThenNamed), (TColorPairs{{"Sky", Blue}, {"", Red}}));

    // When the named Blue comes first, all three records stay, including the unnamed one in the
    // middle.
    const QByteArray namedThenUnnamed =
        Words({2, 3}) + NamedRecord(Blue, "Sky") + NamedRecord(Blue, "") + NamedRecord(Blue, "Sea");
    EXPECT_EQ(TACOReadWrite::ReadColors(namedThenUnnamed),
              (TColorPairs{{"Sky", Blue}, {"", Blue}, {"Sea", Blue}}));
}

TEST(AcoFormat, ReportsDamagedFiles)
{
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        std::string Message;
    };
    // Offsets count from the file start. The name of 0xFFFFFFFF units begins at byte 18 (4-byte
    // header, 10-byte record, 4-byte length) and needs 2 * 4294967295 = 8589934590 bytes; the 2
    // bytes present leave 8589934588, a number past 32 bits. A name length of 0 is refused because
    // the length includes the terminator.
    const Case cases[] = {
        {"version 3", Words({3, 0}), "Unsupported version: 3"},
        {"version 0", Words({0, 0}), "Unsupported version: 0"},
        {"Lab", Words({1, 1, 7, 0, 0, 0, 0}), "Unsupported color space: 7"},
        {"half a word", QByteArray(1, '\0'),
         "Unexpected end of file: 2 more bytes needed at byte 0"},
        {"no count", Words({1}), "Unexpected end of file: 2 more bytes needed at byte 2"},
        {"short record", Words({1, 1, 0, 0xFF00, 0}),
         "Unexpected end of file: 2 more bytes needed at byte 10"},
        {"count beyond the data", Words({1, 2, 0, 0, 0, 0, 0}),
         "Unexpected end of file: 2 more bytes needed at byte 14"},
        {"name beyond the data", Words({2, 1, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0x41}),
         "Unexpected end of file: 8589934588 more bytes needed at byte 18"},
        {"no terminator", Words({2, 1, 0, 0, 0, 0, 0, 0, 2, 0x41}),
         "Unexpected end of file: 2 more bytes needed at byte 20"},
        {"zero name length", Words({2, 1, 0, 0, 0, 0, 0, 0, 0, 0}), "Invalid name length: 0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadError(c.Bytes), c.Message) << c.Name;
}

TEST(AcoFormat, LongNamesKeepTheirTrueLength)
{
    const QString name(70000, QChar(u'n'));
    const QByteArray bytes = TACOReadWrite::WriteColors({{name, Red}});
    // The 32-bit name length follows the 4-byte version 1 header, its 10-byte record, the 4-byte
    // version 2 header and the first 10 bytes of the record. 0x00011171 is 70001, the 70000 units
    // plus the terminator, more than a 16-bit field could hold.
    const qsizetype lengthAt = 4 + 10 + 4 + 10;
    EXPECT_EQ(bytes.mid(lengthAt, 4), QByteArray::fromHex("00011171")); // 70001
    EXPECT_EQ(TACOReadWrite::ReadColors(bytes), (TColorPairs{{name, Red}}));
}

TEST_F(AcoFile, RefusesMoreColoursThanASectionCounts)
{
    const QString fileName = Write("big.aco", "old");
    TColorList list;
    for (int i = 0; i < TACOReadWrite::MaxColors; ++i)
        list.Append(TColor(i), QString());
    // With empty names each colour costs 26 bytes (10 in version 1, and 10 + 4 + 2 in version 2),
    // plus two 4-byte section headers. This checks that the largest count still writes.
    EXPECT_EQ(TACOReadWrite::WriteColors(TColorPairs(TACOReadWrite::MaxColors)).size(),
              8 + qsizetype(TACOReadWrite::MaxColors) * 26);

    // One more colour passes the 65535 that a count word can hold, so saving throws.
    list.Append(White, QString());
    try {
        SaveAcoColorList(fileName, list);
        FAIL() << "saved 65536 colours";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "An ACO file holds at most 65535 colours; the list has 65536");
    }
    // The refused save leaves the old file content in place.
    EXPECT_EQ(Read(fileName), "old");
}
