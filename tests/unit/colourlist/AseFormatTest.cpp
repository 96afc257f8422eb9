/*
 * Tests the ASE swatch exchange reader and writer. Hand-built files are made from the big-endian
 * helpers: a 12-byte header with the signature ASEF, version 1.0 and a 32-bit block count, then
 * blocks of a 16-bit type, a 32-bit body length and the body. Colour blocks hold a UTF-16 name, a
 * four-byte model tag, one float per channel and a colour type word. ReadColors returns the
 * colours in file order or throws for the whole file, and the AseFile fixture checks the same
 * through saving and opening real files.
 */
#include "ListFixture.h"

#include "colourlist/ASEImpExp.h"
#include "colourlist/PaletteFiles.h"

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Big-endian pieces of a hand-made file.
QByteArray Word(quint16 word)
{
    QByteArray bytes;
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
    return bytes;
}

QByteArray Long(quint32 word)
{
    return Word(quint16(word >> 16)) + Word(quint16(word & 0xFFFF));
}

QByteArray Float(float value)
{
    // The float's IEEE bits are written as one big-endian 32-bit word, so 1.0f becomes 3F800000.
    return Long(std::bit_cast<quint32>(value));
}

// A name as stored: its length in UTF-16 units with the terminator, the units, the terminator.
QByteArray Name(const QString &name)
{
    QByteArray bytes = Word(quint16(name.size() + 1));
    for (const QChar c : name)
        bytes += Word(c.unicode());
    return bytes + Word(0);
}

QByteArray Block(quint16 type, const QByteArray &body)
{
    return Word(type) + Long(quint32(body.size())) + body;
}

QByteArray Colour(const QString &name, const char *model, std::initializer_list<float> values,
                  quint16 colourType = TASEReadWrite::Normal)
{
    // The model is copied as exactly four bytes, so tags such as "RGB " keep their trailing space
    // and may carry any byte.
    QByteArray body = Name(name) + QByteArray(model, 4);
    for (const float value : values)
        body += Float(value);
    return Block(TASEReadWrite::ColorEntry, body + Word(colourType));
}

QByteArray File(std::initializer_list<QByteArray> blocks, qint64 count = -1)
{
    // A count of -1 means the number of blocks given. Any other value is written as it is, which
    // builds files whose count disagrees with their blocks.
    QByteArray bytes = QByteArray("ASEF") + Word(1) + Word(0) +
                       Long(quint32(count < 0 ? qint64(blocks.size()) : count));
    for (const QByteArray &block : blocks)
        bytes += block;
    return bytes;
}

std::string ReadError(const QByteArray &bytes)
{
    try {
        TASEReadWrite::ReadColors(bytes);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(AseFormat, WritesOneRgbBlockPerEntry)
{
    // The block body of 0x1C = 28 bytes holds the 10-byte name "Red", the 4-byte model, three
    // 4-byte floats 1, 0 and 0, and the colour type word 0002.
    const QByteArray expected = QByteArray::fromHex("41534546 0001 0000 00000001"
                                                    "0001 0000001C 0004 0052 0065 0064 0000"
                                                    "52474220 3F800000 00000000 00000000 0002");
    EXPECT_EQ(TASEReadWrite::WriteColors({{"Red", Red}}), expected);
    // No colours gives only the 12-byte header with a count of 0.
    EXPECT_EQ(TASEReadWrite::WriteColors({}), QByteArray::fromHex("415345460001000000000000"));
}

TEST(AseFormat, ReadsEveryModelAndColourType)
{
    const QByteArray file = File({
        Colour("rgb", "RGB ", {1, 0.5f, 0}, TASEReadWrite::Global),
        Colour("cmyk", "CMYK", {0, 1, 1, 0}, TASEReadWrite::Spot),
        Colour("cmyk black", "CMYK", {0.2f, 0.3f, 0.4f, 1}),
        Colour("cmyk half", "CMYK", {0.5f, 0, 0, 0.5f}),
        Colour("grey", "Gray", {0.5f}),
        Colour("white", "Gray", {1}),
        Colour("lab white", "LAB ", {1, 0, 0}),
        Colour("lab grey", "LAB ", {0.5f, 0, 0}),
        Colour("lab red", "LAB ", {0.54291f, 80.8049f, 69.891f}),
        Colour("past the range", "RGB ", {2, -1, 0.25f}),
    });
    // Channels are rounded from value * 255, so RGB 0.5 gives 0x80, and TColor holds red in its
    // low byte. In these CMYK cases each channel is (1 - ink) * (1 - black), so {0.5, 0, 0, 0.5}
    // gives red 0.25 * 255 = 63.75, rounded to 0x40. Gray is the amount of white. LAB lightness 1
    // gives white and 0.5 gives 0x77. Out-of-range values are clamped, so {2, -1, 0.25} gives FF,
    // 00 and 0x40.
    EXPECT_EQ(TASEReadWrite::ReadColors(file), (TColorPairs{
                                                   {"rgb", 0x0080FF},
                                                   {"cmyk", Red},
                                                   {"cmyk black", Black},
                                                   {"cmyk half", 0x808040},
                                                   {"grey", 0x808080},
                                                   {"white", White},
                                                   {"lab white", White},
                                                   {"lab grey", 0x777777},
                                                   {"lab red", Red},
                                                   {"past the range", 0x4000FF},
                                               }));
}

TEST(AseFormat, FlattensGroupsAndSkipsUnknownBlocks)
{
    // Group start and end blocks add no entries, and the colours inside a group appear in place.
    // Blocks of unknown type, with or without a body, are passed over by their length.
    const QByteArray file = File({
        Colour("before", "RGB ", {0, 0, 0}),
        Block(TASEReadWrite::GroupStart, Name("Brand")),
        Colour("sky", "RGB ", {0, 0, 1}),
        Block(0x1234, QByteArray("whatever it holds")),
        Colour("", "RGB ", {0, 1, 0}),
        Block(TASEReadWrite::GroupEnd, QByteArray()),
        Colour("after", "Gray", {1}),
        Block(0xC003, QByteArray()),
    });
    EXPECT_EQ(TASEReadWrite::ReadColors(file),
              (TColorPairs{{"before", Black}, {"sky", Blue}, {"", Green}, {"after", White}}));
}

TEST(AseFormat, NamesOutsideTheBasicPlaneKeepTheirSurrogatePairs)
{
    // The name is 13 UTF-16 units: each of the two characters outside the basic plane takes a
    // surrogate pair, and the spaces and the accented word take the other 9.
    const QString palette = QString::fromUtf8("\xF0\x9F\x8E\xA8 Pal\xC3\xA9tte \xF0\x9D\x84\x9E");
    ASSERT_EQ(palette.size(), 13);
    const QByteArray file = File({Colour(palette, "RGB ", {1, 0, 0})});
    EXPECT_EQ(TASEReadWrite::ReadColors(file), (TColorPairs{{palette, Red}}));
    EXPECT_EQ(TASEReadWrite::ReadColors(TASEReadWrite::WriteColors({{palette, Red}})),
              (TColorPairs{{palette, Red}}));
}

TEST(AseFormat, EveryChannelValueSurvivesTheFloats)
{
    TColorPairs pairs;
    // Each channel byte goes to a float and back, so all 256 values of each channel, built through
    // i, 255 - i and i / 2, must come back exactly.
    for (int i = 0; i < 256; ++i)
        pairs.append(
            {QString::number(i), ColourFromBytes(quint8(i), quint8(255 - i), quint8(i / 2))});
    EXPECT_EQ(TASEReadWrite::ReadColors(TASEReadWrite::WriteColors(pairs)), pairs);
}

TEST(AseFormat, LongNamesAreCutWithoutSplittingAPair)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xA8");
    // The length word holds at most 65535 units including the terminator, which leaves 65534 for
    // the name. 65533 letters plus the two-unit symbol would need 65535, and a cut at 65534 would
    // leave a lone high surrogate, so the whole pair and the tail are dropped.
    QString name = QString(0xFFFD, QLatin1Char('a')) + emoji + QStringLiteral("tail");
    const TColorPairs read = TASEReadWrite::ReadColors(TASEReadWrite::WriteColors({{name, Red}}));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].Name, QString(0xFFFD, QLatin1Char('a')));
}

TEST(AseFormat, RefusesDamagedFilesWhole)
{
    const QByteArray good = Colour("good", "RGB ", {1, 1, 1});
    QByteArray longName = Colour("x", "RGB ", {1, 1, 1});
    // The block header is 6 bytes, so byte 6 is the high byte of the name length: 0x0002 becomes
    // 0x7F02 = 32514 units.
    longName[6] = char(0x7F); // the name length's high byte: past the block
    QByteArray shortBlock = Colour("short", "CMYK", {0, 0, 0, 0});
    // A CMYK body is 14 name bytes, 4 model bytes, 16 value bytes and 2 type bytes, 36 in all.
    // After 6 bytes are cut, the low length byte is set to the 30 body bytes left, so the block
    // length matches the file but the block ends after three of the four values.
    shortBlock.chop(6);
    shortBlock[5] = char(shortBlock.size() - 6); // a sound block length, too short for CMYK
    const QByteArray nan = Colour("nan", "RGB ", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    const QByteArray infinite = Colour("inf", "Gray", {std::numeric_limits<float>::infinity()});
    struct Case
    {
        const char *What;
        QByteArray Bytes;
        std::string Message;
    };
    // Block positions count from the file start. The 12-byte header puts block 1 at byte 12, and
    // each good block is 6 + 30 = 36 bytes, so block 2 starts at byte 48. A block header cut after
    // 4 of its 6 bytes counts as a missing block. Model tags are compared with their case, odd
    // bytes appear in the message as \x escapes, and NaN and infinity share one message.
    const Case cases[] = {
        {"empty", QByteArray(), "it does not begin with the signature ASEF"},
        {"another signature", QByteArray("ACOF") + Word(1) + Word(0) + Long(0),
         "it does not begin with the signature ASEF"},
        {"header cut", QByteArray("ASEF") + Word(1), "the file ends inside its header"},
        {"version 2", QByteArray("ASEF") + Word(2) + Word(0) + Long(0), "unsupported version 2.0"},
        {"count too high", File({good, good}, 3), "the file holds 2 of the 3 blocks it counts"},
        {"count of four billion", File({good}, 0xFFFFFFFF),
         "the file holds 1 of the 4294967295 blocks it counts"},
        {"block header cut", File({good}, 2) + Word(1) + Word(0),
         "the file holds 1 of the 2 blocks it counts"},
        {"block length past the end", File({good, Word(1) + Long(0x7FFFFFF0) + good}),
         "block 2 (at byte 48) is 2147483632 bytes long, past the end of the file"},
        {"length past the end by one", File({good.chopped(1)}),
         "block 1 (at byte 12) is 30 bytes long, past the end of the file"},
        {"name length past its block", File({good, longName}),
         "the name of block 2 (32514 UTF-16 units) runs past the end of the block"},
        {"empty colour block", File({Block(1, QByteArray())}),
         "block 1 is too short for its name length"},
        {"values cut", File({shortBlock}), "block 1 ends inside its CMYK colour values"},
        {"no model", File({Block(1, Name("x"))}), "block 1 ends before its colour model"},
        {"unknown model", File({good, Colour("odd", "XYZ ", {0, 0, 0})}),
         "block 2 has the colour model \"XYZ \", which is none of RGB, CMYK, LAB and Gray"},
        {"model in other case", File({Colour("odd", "rgb ", {0, 0, 0})}),
         "block 1 has the colour model \"rgb \", which is none of RGB, CMYK, LAB and Gray"},
        {"binary model", File({Colour("odd", "\x01\xff\0G", {0})}),
         "block 1 has the colour model \"\\x01\\xff\\x00G\", which is none of RGB, CMYK, LAB "
         "and Gray"},
        {"not a number", File({nan}), "block 1 holds a colour value that is not a number"},
        {"infinite", File({infinite}), "block 1 holds a colour value that is not a number"},
        {"group name past its block",
         File({Block(TASEReadWrite::GroupStart, Word(40) + Word(0x41))}),
         "the name of block 1 (40 UTF-16 units) runs past the end of the block"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadError(c.Bytes), c.Message) << c.What;
}

class AseFile : public ScratchDir
{
};

TEST_F(AseFile, ListRoundTripKeepsOrderAndFirstCommentLines)
{
    TColorList list = MakeList({{Red, "Warm"}, {White, ""}, {0x123456, "Deep sea"}, {Red, ""}});
    // Red gets a second comment line, Alarm, after Warm.
    list.Comments().AddComment(Red, QStringLiteral("Alarm"), false);
    const QString fileName = Path("list.ase");
    SavePalette(fileName, TPaletteFormat::Ase, list, TCodeOptions(), QString());
    TColorList opened = MakeList({{Black, "before"}});
    // Opening replaces the list, including the Black entry and its comment, and only Red's first
    // comment line, Warm, comes back.
    EXPECT_EQ(OpenColorList(fileName, opened), QString());
    EXPECT_EQ(opened.Entries(), list.Entries());
    EXPECT_EQ(opened.Comments().GetComment(Red), "Warm");
    EXPECT_EQ(opened.Comments().GetComment(0x123456), "Deep sea");
    EXPECT_EQ(opened.Comments().GetComment(Black), QString());
}

TEST_F(AseFile, RefusedFileLeavesTheListAsItWas)
{
    // The header counts 2 blocks but only one follows; the upper-case .ASE extension still leads
    // to the ASE reader.
    const QString fileName = Write("damaged.ASE", File({Colour("x", "RGB ", {1, 0, 0})}, 2));
    TColorList list = MakeList({{Black, "kept"}, {White, ""}});
    // The error text is the file name, a fixed phrase and then the reader's own message.
    EXPECT_EQ(OpenColorList(fileName, list),
              fileName + " is not a correct colour list file: the file holds 1 of the 2 blocks "
                         "it counts");
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Black, "kept"}, {White, ""}}));
}
