/*
 * Checks the bytes of the page that HtmlColorListPage builds from a colour list: the fixed layout,
 * the number of lines per entry, and the escaping of codes and comments. PageLines splits a page
 * into lines and checks that every line ends in CRLF, so each test can pick single cells by index.
 */
#include "ListFixture.h"

#include "colourlist/HtmlFormat.h"

namespace {

// Splitting on '\n' leaves an empty piece after the final line end, and that piece is dropped;
// each remaining piece must then end in '\r', which is chopped. For "a\r\nb\r\n" the pieces "a\r",
// "b\r" and "" give {"a", "b"}.
QList<QByteArray> PageLines(const QByteArray &page)
{
    EXPECT_TRUE(page.endsWith("\r\n"));
    QList<QByteArray> lines = page.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

} // namespace

TEST(HtmlFormat, WritesThePageLineByLine)
{
    // Red is 0x0000FF, with red in the low byte, yet both cells show FF0000, so the page writes
    // the colour in RGB order.
    const TColorList list = MakeList({{Red, "Red"}});
    TCodeOptions options;
    options.DisplayType = dtHEX;
    const QByteArray expected =
        "<!DOCTYPE html>\r\n"
        "<html lang=\"en\">\r\n"
        "<head>\r\n"
        "<meta charset=\"UTF-8\">\r\n"
        "<title>Tintorel - Colour List</title>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<table style=\"text-align:left; font-family:Verdana, Courier, monospace; "
        "border-collapse:separate; border-spacing:2ex 0.5ex;\">\r\n"
        "<tr>\r\n"
        "<th>Colour Sample</th>\r\n"
        "<th>HEX Colour Code</th>\r\n"
        "<th>Comment</th>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td style=\"background-color:#FF0000\"></td>\r\n"
        "<td>FF0000</td>\r\n"
        "<td>Red</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    EXPECT_EQ(HtmlColorListPage(list, options, QStringLiteral("HEX")), expected);

    // Lowercase changes only the text of the code cell; the style colour of the sample cell stays
    // in upper case.
    options.Lowercase = true;
    const QList<QByteArray> lines = PageLines(HtmlColorListPage(list, options, "HEX"));
    EXPECT_EQ(lines[14], "<td style=\"background-color:#FF0000\"></td>");
    EXPECT_EQ(lines[15], "<td>ff0000</td>");
}

// Thirteen lines come before the first row and three follow the last, so entry k (from 0) has its
// sample cell at 14 + 5k, its code at 15 + 5k and its comment at 16 + 5k.
TEST(HtmlFormat, HasSixteenLinesPlusFivePerEntry)
{
    const TColorList list = MakeList({{Red, ""}, {Red, ""}, {0x123456, "x"}});
    TCodeOptions options;
    options.DisplayType = dtHSV;
    const QList<QByteArray> lines = PageLines(HtmlColorListPage(list, options, "HSB/HSV"));
    ASSERT_EQ(lines.size(), 16 + 5 * 3);
    EXPECT_EQ(lines[10], "<th>HSB/HSV Colour Code</th>");
    EXPECT_EQ(lines[16], "<td></td>"); // no comment: an empty cell
    EXPECT_EQ(lines[24], "<td style=\"background-color:#563412\"></td>");
    EXPECT_EQ(lines[25],
              "<td>" + HtmlEscape(FormatColorCode(0x123456, false, options)).toUtf8() + "</td>");
    // An empty list still gives the whole frame: the header row and the closing tags.
    EXPECT_EQ(PageLines(HtmlColorListPage(TColorList(), options, "HEX")).size(), 16);
}

// A comment read from a palette cannot put markup or script into the exported page.
TEST(HtmlFormat, EscapesCommentsAndCodes)
{
    const TColorList list =
        MakeList({{Red, "<script>alert(\"x&y\")</script> \xC3\xA9"}, {Green, "<b>"}});
    const QList<QByteArray> lines = PageLines(HtmlColorListPage(list, TCodeOptions(), "HEX"));
    EXPECT_EQ(lines[16],
              "<td>&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; \xC3\xA9</td>");
    // The comment of the second entry sits at 16 + 5 = 21.
    EXPECT_EQ(lines[21], "<td>&lt;b&gt;</td>");
    // Only &, <, > and the double quote are replaced; the apostrophe stays as it is.
    EXPECT_EQ(HtmlEscape(u"a&b<c>d\"e'f"), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e'f"));
}
