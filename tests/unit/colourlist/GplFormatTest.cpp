/*
 * Tests the GIMP palette text reader and writer. Files are written with CRLF line ends, a Name
 * line taken from the file name, and entries from the bottom of the list up. They are read back in
 * reverse, so the palette's last colour ends up at the top. ReadLine turns one line into an
 * optional colour and name, and ReadColors throws on a number it cannot parse.
 */
#include "ListFixture.h"

#include "colourlist/GPLImpExp.h"

#include <stdexcept>

class GplFile : public ScratchDir
{
};

TEST_F(GplFile, WritesHeaderAndBottomEntryFirst)
{
    TColorList list = MakeList({{White, ""}, {Red, "Warm"}});
    list.Comments().AddComment(Red, QStringLiteral("Alarm"), false);
    const QString fileName = Path("my.colours.gpl");
    SaveGplColorList(fileName, list);
    // The name drops only the last extension. Red's two comment lines are joined by "; ", and
    // White, with no comment, still gets its tab.
    EXPECT_EQ(Read(fileName), QByteArray("GIMP Palette\r\n"
                                         "Name: my.colours\r\n"
                                         "#\r\n"
                                         "255 0 0\tWarm; Alarm\r\n"
                                         "255 255 255\t\r\n"));
}

TEST_F(GplFile, ShowsThePaletteLastColourAtTheTop)
{
    const QString fileName = Write("p.gpl", "GIMP Palette\nName: p\nColumns: 3\n# x\n"
                                            "1 0 0\tP1\n2 0 0\tP2\n3 0 0\tP3\n");
    TColorList list;
    EXPECT_EQ(OpenColorList(fileName, list), QString());
    // TColor values 1, 2 and 3 are red levels 1 to 3.
    EXPECT_EQ(list.Entries(), (QVector<TColor>{3, 2, 1}));
    EXPECT_EQ(list.Comments().GetComment(3), QStringLiteral("P3"));
}

TEST(GplFormat, ReadsLinesByTheScanRules)
{
    struct Case
    {
        const char *Line;
        bool Accepted;
        TColor Colour;
        const char *Name;
    };
    // Each number keeps only its low byte: 300 gives 44 (300 - 256) and -1 gives 0xFF. Signs may
    // also separate numbers, so 255-1-1 reads as 255, -1, -1, which is white. A tab must follow
    // the numbers, and everything after it is the name; a tab between the numbers rejects the
    // line.
    const Case cases[] = {
        {"255  0  0\tRed", true, Red, "Red"},
        {"255 0 0 junk\tRed", true, Red, "Red"},
        {" \t 0 255 0\tGreen\tleaf ", true, Green, "Green\tleaf "},
        {"0 0 255\t", true, Blue, ""},
        {"300 0 0\t", true, 44, ""},
        {"-1 +0 -0\t", true, 0xFF, ""},
        {"255-1-1\t", true, White, ""},
        {"-2147483648 2147483647 0\t", true, 0x00FF00, ""},
        {"255 0 0", false, 0, ""},
        {"255\t0\t0\tRed", false, 0, ""},
        {"\t255 0 0", false, 0, ""},
        {"255 0\tRed", false, 0, ""},
        {"255,0,0\tRed", false, 0, ""},
        {"# comment\twith a tab", false, 0, ""},
        {"GIMP Palette", false, 0, ""},
    };
    for (const Case &c : cases) {
        const auto pair = TGPLReadWrite::ReadLine(QString::fromUtf8(c.Line));
        ASSERT_EQ(pair.has_value(), c.Accepted) << c.Line;
        if (pair) {
            EXPECT_EQ(pair->Colour, c.Colour) << c.Line;
            EXPECT_EQ(pair->Name, QString::fromUtf8(c.Name)) << c.Line;
        }
    }
}

TEST(GplFormat, FailsOnALoneSignOrAnOverflow)
{
    struct Case
    {
        const char *Line;
        const char *Message;
    };
    const Case cases[] = {
        {"+ 0 0\tRed", "\"+\" is not a valid integer"},
        {"255 0 -\tRed", "\"-\" is not a valid integer"},
        {"255 -x 0\tRed", "\"-\" is not a valid integer"},
        {"2147483648 0 0\tRed", "\"2147483648\" is not a valid integer"},
        {"0 -2147483649 0\t", "\"-2147483649\" is not a valid integer"},
        {"0 0 99999999999999999999999\t", "\"99999999999999999999999\" is not a valid integer"},
    };
    for (const Case &c : cases) {
        try {
            // A valid first line does not rescue the file: the bad line makes ReadColors throw,
            // and a lone sign or a value outside the 32-bit int range is reported with its text.
            TGPLReadWrite::ReadColors({QStringLiteral("1 2 3\tok"), QString::fromUtf8(c.Line)});
            ADD_FAILURE() << "accepted " << c.Line;
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.Message) << c.Line;
        }
    }
}
