// `tintorel palette IN OUT`, run as a user runs it: converts between palette formats without a
// display; every error is one line on standard error naming the file, exit status 2, and OUT is
// not created or left as it was.

#include "RunTintorel.h"
#include <QDir>
#include <QFile>
#include "support/ScratchDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The program with a bare environment: no display, no Wayland, no session bus.
TRun Tintorel(const QStringList &args)
{
    // Prefixes the subcommand; args hold IN, OUT and any options.
    return RunTintorel(QStringList{"palette"} + args);
}

using PaletteCommand = ScratchDir;

// Only the two custom properties hold colours to take: the #fff inside a comment and the #000
// inside url() are not taken, as the two lines expected in list.txt show.
const char Stylesheet[] = ":root {\n  --brand-500: #3B82F6;\n  --link: RebeccaPurple; /* #fff */\n"
                          "  background: url(#000);\n}\n";

TEST_F(PaletteCommand, ConvertsByExtensionThroughEveryFormat)
{
    Write("theme.less", Stylesheet);
    // Each step reads a file an earlier step wrote, starting from theme.less; Expected is empty
    // where a file is only checked by being read in a later step.
    const struct
    {
        QStringList Args;
        const char *Out;
        QByteArray Expected;
    } steps[] = {
        {{"theme.less", "swatches.ase"}, "swatches.ase", QByteArray()},
        {{"swatches.ase", "list.gpl"}, "list.gpl", QByteArray()},
        {{"list.gpl", "list.txt"}, "list.txt", "3B82F6 --brand-500\r\n663399 --link\r\n"},
        {{"list.txt", "vars.css", "-n", "rgb"},
         "vars.css",
         ":root {\n  --brand-500: rgb(59, 130, 246); /* --brand-500 */\n"
         "  --link: rgb(102, 51, 153); /* --link */\n}\n"},
        {{"vars.css", "vars.scss"},
         "vars.scss",
         "$brand-500: #3B82F6; /* --brand-500 */\n$link: #663399; /* --link */\n"},
        {{"--tailwind", "list.txt", "theme.css"},
         "theme.css",
         "@theme {\n  --color-brand-500: oklch(62.31% 0.18801 259.81); /* --brand-500 */\n"
         "  --color-link: oklch(44.03% 0.1603 303.37); /* --link */\n}\n"},
        {{"list.txt", "Tokens.JSON", "-n", "hsl"},
         "Tokens.JSON",
         "[\n  {\"name\": \"brand-500\", \"comment\": \"--brand-500\", \"hex\": \"#3B82F6\", "
         "\"code\": \"hsl(217.2, 91.2%, 59.8%)\"},\n" // the decimals #3B82F6 needs
         "  {\"name\": \"link\", \"comment\": \"--link\", \"hex\": \"#663399\", \"code\": "
         "\"hsl(270, 50%, 40%)\"}\n]\n"},
        {{"list.txt", "page.html"}, "page.html", QByteArray()},
    };
    for (const auto &step : steps) {
        QStringList args;
        for (const QString &arg : step.Args)
            args << (arg.startsWith('-') || arg == "rgb" || arg == "hsl" ? arg : Path(arg));
        const TRun run = Tintorel(args);
        EXPECT_EQ(run.ExitCode, 0) << qPrintable(step.Args.join(' ')) << qPrintable(run.Err);
        // A success prints nothing, neither on standard output nor on standard error.
        EXPECT_EQ(run.Out + run.Err, "");
        if (!step.Expected.isEmpty()) {
            EXPECT_EQ(Read(step.Out).toStdString(), step.Expected.toStdString());
        }
    }
    // The HTML table is checked loosely: the code may be written with or without #.
    EXPECT_TRUE(Read("page.html").contains("<td>#3B82F6</td>") ||
                Read("page.html").contains("<td>3B82F6</td>"));
}

TEST_F(PaletteCommand, ErrorsNameTheFileAndLeaveOutAsItWas)
{
    Write("good.txt", "FF0000 red\r\n");
    // The length 12 is given because the bytes hold zeros that would end a plain C string.
    Write("broken.ase", QByteArray("ASEF\0\1\0\0\0\0\0\5", 12));
    Write("prose.md", "No colours here, only red words.\n");
    Write("kept.css", "old contents\n");
    // With a null Message only the start of the line is compared, up to the path inside the
    // missing folder.
    const struct
    {
        QStringList Args;
        const char *Message; // the whole line after "tintorel palette: ", with {dir}
    } cases[] = {
        {{"missing.txt", "out.css"}, "{dir}/missing.txt: no such file"},
        {{"broken.ase", "kept.css"},
         "{dir}/broken.ase: not a correct colour list file: the file holds 0 of the 5 blocks it "
         "counts"},
        {{"prose.md", "kept.css"}, "{dir}/prose.md: no colour found"},
        {{"good.txt", "out.png"},
         "{dir}/out.png: unknown file type (write .css, .scss, .json, .txt, .htm, .html, .aco, "
         ".gpl, .ase, or give --tailwind)"},
        {{"good.txt", "no such folder/out.css"}, nullptr},
        {{"good.txt", "out.css", "-n", "cmyk2"},
         "Unknown notation \"cmyk2\"; the notations are: hex rgb rgb01 rgbint hsv hsl hsl255 "
         "hsl240 hwb cmy cmyk tcolor lab lch oklab oklch p3. Try 'tintorel palette --help'."},
        {{"good.txt", "out.css", "-n"}, "Missing value after '-n'. Try 'tintorel palette --help'."},
        {{"good.txt"}, "Missing argument OUT. Try 'tintorel palette --help'."},
        {{"good.txt", "out.css", "--json"},
         "Unknown option 'json'. Try 'tintorel palette --help'."},
    };
    const QString dir = Dir();
    for (const auto &c : cases) {
        QStringList args;
        for (const QString &arg : c.Args)
            args << (arg.contains('.') ? Path(arg) : arg);
        const TRun run = Tintorel(args);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
        if (c.Message)
            EXPECT_EQ(run.Err,
                      "tintorel palette: " + QString(c.Message).replace("{dir}", dir) + "\n");
        else
            EXPECT_TRUE(run.Err.startsWith("tintorel palette: " + Path("no such folder/out.css")))
                << qPrintable(run.Err);
    }
    // kept.css was the OUT of two failed runs and still holds its old text.
    EXPECT_EQ(Read("kept.css"), "old contents\n");
    // Only the four files written at the start exist: no out.css or out.png was left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 4) << "no other file was made";
}

} // namespace
