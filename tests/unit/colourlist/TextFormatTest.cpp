/*
 * Tests the line-based text format: WriteTextColors output, MatchTextLine's rules for a line,
 * random lines matched against TextLinePattern as a reference, DecodeTextLines' handling of byte
 * order marks and line ends, and the TrimLow helpers. Colours are written and read with the low
 * byte first, so the text FF0000 is Red, 0x0000FF.
 */
#include "ListFixture.h"

#include "colourlist/TextFormat.h"
#include "colourlist/TextLines.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>

TEST(TextFormat, WritesUpperHexAndTrimmedCommentWithCrLf)
{
    TColorList list = MakeList({{Red, "Warm"}, {White, ""}, {0x0A0B0C, " \t"}});
    list.Comments().AddComment(Red, QStringLiteral("Alarm"), false);
    // The comments of the repeated Red are joined by "; ", a comment of only whitespace is left
    // out, and each entry ends in CRLF; 0x0A0B0C is written as 0C0B0A.
    EXPECT_EQ(WriteTextColors(list), QByteArray("FF0000 Warm; Alarm\r\nFFFFFF\r\n0C0B0A\r\n"));
    // An empty list writes no bytes at all, not even a line end.
    EXPECT_EQ(WriteTextColors(TColorList()), QByteArray());

    TColorList unicode = MakeList({{Blue, "Ciel \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xA8"}});
    EXPECT_EQ(WriteTextColors(unicode),
              QByteArray("0000FF Ciel \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xA8\r\n"));
}

TEST(TextFormat, ReadsMatchingLinesOnly)
{
    struct Case
    {
        const char *Line;
        bool Matches;
        TColor Colour;
        const char *Rest;
    };
    // A line matches when it starts with six hex digits, with at most one space between pairs;
    // Rest keeps whatever follows, untrimmed. "FF00 0" fails because the third pair is incomplete,
    // and a leading space or '#' prevents a match.
    const Case cases[] = {
        {"ff0000", true, Red, ""},
        {"FF 00 00 Red", true, Red, " Red"},
        {"FF00 00Red", true, Red, "Red"},
        {"FF00001234", true, Red, "1234"},
        {"12 34 56\t", true, 0x563412, "\t"},
        {"aBcDeF", true, 0xEFCDAB, ""},
        {"FF  00 00", false, 0, ""},
        {" FF0000", false, 0, ""},
        {"#FF0000", false, 0, ""},
        {"FF00 0", false, 0, ""},
        {"FF000", false, 0, ""},
        {"GG0000", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.Line);
        const auto match = MatchTextLine(line);
        ASSERT_EQ(match.has_value(), c.Matches) << c.Line;
        if (match) {
            EXPECT_EQ(match->Colour, c.Colour) << c.Line;
            EXPECT_EQ(match->Rest.toString(), QString::fromUtf8(c.Rest)) << c.Line;
        }
    }
}

// The hand-written matcher gives what the pattern gives, for lines built from the characters
// that decide a match.
TEST(TextFormat, MatcherEqualsThePattern)
{
    const QRegularExpression pattern(QString::fromLatin1(TextLinePattern));
    // Hex digits in both cases, non-hex letters, a space, '#', a tab and a non-ASCII letter are
    // the characters that can decide a match; lines of 0 to 11 characters from the fixed seed
    // repeat on every run.
    const QString alphabet = QStringLiteral("0aF9gG #\t\u00e9x");
    QRandomGenerator random(3);
    for (int n = 0; n < 20000; ++n) {
        QString line;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            line += alphabet[random.bounded(int(alphabet.size()))];
        const auto expected = pattern.match(line);
        const auto actual = MatchTextLine(line);
        ASSERT_EQ(actual.has_value(), expected.hasMatch()) << line.toStdString();
        if (!actual)
            continue;
        // The first captured pair is the low byte, so "12 34 56" gives 0x12 | 0x34 << 8 | 0x56 <<
        // 16 = 0x563412.
        const TColor colour = expected.captured(1).toUInt(nullptr, 16) |
                              expected.captured(2).toUInt(nullptr, 16) << 8 |
                              expected.captured(3).toUInt(nullptr, 16) << 16;
        EXPECT_EQ(actual->Colour, colour) << line.toStdString();
        EXPECT_EQ(actual->Rest.toString(), expected.captured(4)) << line.toStdString();
    }
}

TEST(TextLines, DetectsByteOrderMarksAndAllLineEnds)
{
    // CRLF, LF and a lone CR each end a line, and "\n\n" leaves an empty line between.
    const QString text = QStringLiteral("FF0000 \u00c9t\u00e9\r\n00FF00\n\n0000FF\rFFFFFF");
    const QStringList expected = {QStringLiteral("FF0000 \u00c9t\u00e9"), QStringLiteral("00FF00"),
                                  QString(), QStringLiteral("0000FF"), QStringLiteral("FFFFFF")};
    struct Case
    {
        const char *Name;
        QStringConverter::Encoding Encoding;
        QByteArray Mark;
    };
    const Case cases[] = {
        {"UTF-8", QStringConverter::Utf8, QByteArray()},
        {"UTF-8 BOM", QStringConverter::Utf8, QByteArray("\xEF\xBB\xBF")},
        {"UTF-16 LE", QStringConverter::Utf16LE, QByteArray("\xFF\xFE")},
        {"UTF-16 BE", QStringConverter::Utf16BE, QByteArray("\xFE\xFF")},
    };
    for (const Case &c : cases) {
        QStringEncoder encoder(c.Encoding);
        EXPECT_EQ(DecodeTextLines(c.Mark + QByteArray(encoder.encode(text))), expected) << c.Name;
        // A final line end adds no empty last line.
        EXPECT_EQ(DecodeTextLines(c.Mark + QByteArray(encoder.encode(text + "\r\n"))), expected)
            << c.Name << " with a final line end";
    }
    // The lone '\r' ends "a", and the following "\r\n" ends an empty line.
    EXPECT_EQ(DecodeTextLines("a\r\r\nb\n"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(DecodeTextLines(QByteArray()).isEmpty());
    // A byte order mark with nothing after it gives no lines.
    EXPECT_TRUE(DecodeTextLines("\xEF\xBB\xBF").isEmpty());
}

TEST(TextLines, TrimsCodesBelow33Only)
{
    // Tab, 0x01, space, CR and LF all lie below 33 and are cut from both ends; the no-break space
    // U+00A0 is 160 and stays.
    EXPECT_EQ(TrimLow(u"\t\x01 a b\u00a0\r\n"), QStringLiteral("a b\u00a0"));
    // TrimLowLeft cuts only the left end, so the trailing tab remains.
    EXPECT_EQ(TrimLowLeft(u" \ta\t").toString(), QStringLiteral("a\t"));
}
