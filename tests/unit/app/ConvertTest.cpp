// `tintorel convert` as a user runs it: no display, no session bus, a home of its own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "RunTintorel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a fresh fixture for each test, so each test has its own Home, a temporary folder
// removed when the test ends.
class ConvertTest : public ::testing::Test
{
protected:
    TRun Convert(const QStringList &args, const QByteArray &input = QByteArray())
    {
        // The environment built here names only these three variables, which point the home,
        // configuration and data folders into Home, so no settings of the person running the tests
        // reach the program.
        QProcessEnvironment env;
        env.insert("HOME", Home.path());
        env.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        env.insert("XDG_DATA_HOME", Home.filePath("data"));
        // The subcommand goes first; input, when given, is what the program reads on standard
        // input.
        return RunTintorel(QStringList{"convert"} + args, env, input);
    }

    QTemporaryDir Home;
};

TEST_F(ConvertTest, PrintsEachColourInTheNotationAsked)
{
    // Worked values for FF8000: hue 60·128/255 ≈ 30.1 shows as 30°; rgb01 of 808080 is 128/255 ≈
    // 0.502, printed 0.50; rgbint of FFFFFF is 16777215 whatever the byte order, and tcolor writes
    // the bytes in reverse, $0080ff.
    const struct
    {
        QStringList Args;
        const char *Out;
    } cases[] = {
        {{"FF8000"}, "FF8000\n"},
        {{"#ff8000", "0x000000"}, "FF8000\n000000\n"},
        {{"--lower", "#ABCDEF"}, "abcdef\n"},
        {{"--css", "ABCDEF"}, "#ABCDEF\n"},
        {{"-n", "rgb", "FF8000"}, "255, 128, 0\n"},
        {{"-n", "RGB", "--css", "FF8000"}, "rgb(255, 128, 0)\n"},
        {{"-n", "rgb", "--css", "--separator", "space", "FF8000"}, "rgb(255 128 0)\n"},
        {{"--notation=rgb", "--separator=semicolon", "FF8000"}, "255; 128; 0\n"},
        {{"-n", "hsl", "FF8000"}, "30\u00B0, 100%, 50%\n"},
        {{"-n", "hsl", "--css", "--separator", "comma", "FF8000"}, "hsl(30, 100%, 50%)\n"},
        {{"-n", "rgb01", "808080"}, "0.50, 0.50, 0.50\n"},
        {{"-n", "rgbint", "FFFFFF"}, "16777215\n"},
        {{"-n", "tcolor", "--lower", "FF8000"}, "$0080ff\n"},
        {{"-n", "cmyk", "--css", "FF8000"}, "cmyk(0%, 50%, 100%, 0%)\n"},
        // A plain code is read in the notation of -n, or of --from.
        {{"-n", "rgb", "255 128 0"}, "255, 128, 0\n"},
        {{"--from", "rgb", "255, 128, 0"}, "FF8000\n"},
        {{"-t", "Color({r}, {g}, {b})", "FF8000"}, "Color(255, 128, 0)\n"},
        {{"--template", "#{r:x}{g:x}{b:x}", "--lower", "FF8000"}, "#ff8000\n"},
        {{"-n", "template", "FF8000"}, "rgb(255, 128, 0)\n"},
        {{"--", "FF8000"}, "FF8000\n"},
        // The CSS colour spaces, CSS colour syntax and names.
        {{"-n", "oklch", "--css", "--separator", "space", "ff8000"},
         "oklch(73.19% 0.1858 52.98)\n"},
        {{"-n", "p3", "--css", "--separator", "space", "ff8000"},
         "color(display-p3 0.9361 0.529 0.1987)\n"},
        {{"RebeccaPurple", "rgb(255 128 0 / 50%)", "hsl(30deg 100% 50%)"},
         "663399\nFF8000\nFF8000\n"},
        {{"--from", "lab", "54.29, 80.8, 69.89"}, "FF0000\n"},
        {{"-n", "oklch", "--css", "73.19%, 0.1858, 52.98"}, "oklch(73.19% 0.1858 52.98)\n"},
    };
    // Each case must succeed with exactly its text on standard output and nothing on standard
    // error.
    for (const auto &c : cases) {
        const TRun run = Convert(c.Args);
        EXPECT_EQ(run.ExitCode, 0) << qPrintable(c.Args.join(' ')) << qPrintable(run.Err);
        // Out is read as UTF-8 so that the degree sign in the HSL cases compares equal.
        EXPECT_EQ(run.Out, QString::fromUtf8(c.Out)) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Err, "") << qPrintable(c.Args.join(' '));
    }
}

TEST_F(ConvertTest, MistakesGiveOneLineNamingThemAndStatusTwo)
{
    // Out is what is still printed despite the mistake: good colours around a bad one still go
    // out, but a bad option or notation stops every colour.
    const struct
    {
        QStringList Args;
        const char *Out;   // what is still printed
        const char *Names; // what the one line must mention
    } cases[] = {
        {{"FF8000", "nocolour", "000000"}, "FF8000\n000000\n", "nocolour"},
        {{"-n", "bogus", "FF8000"}, "", "bogus"},
        {{"--from", "nonsense", "FF8000"}, "", "nonsense"},
        {{"--separator", "tab", "FF8000"}, "", "tab"},
        {{"-t", "rgb({r}, {q})", "FF8000"}, "", "q"},
        {{"-t", "{r}", "-n", "hsl", "FF8000"}, "", "-n"},
        {{"--colour", "FF8000"}, "", "colour"},
        {{"-n"}, "", "n"},
        {{}, "", "convert"},
    };
    // Any mistake ends with status 2 and one line starting with the subcommand's name, even with
    // no argument at all.
    for (const auto &c : cases) {
        const TRun run = Convert(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Out, QString::fromUtf8(c.Out)) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.startsWith("tintorel convert: ")) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(c.Names)) << qPrintable(run.Err);
    }
}

TEST_F(ConvertTest, ReadsColoursFromStandardInputOneALine)
{
    // The - argument reads standard input at its place among the arguments, so those colours come
    // between FFFFFF and 000000; the blank line is skipped, the spaces and \r around #00ff00 are
    // dropped, the last line needs no newline, and wrong is reported while the others are still
    // printed.
    const TRun run =
        Convert({"-n", "rgb", "FFFFFF", "-", "000000"}, "FF8000\n\n  #00ff00 \r\nwrong\n010203");
    // Status 2 comes from the one bad line alone.
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "255, 255, 255\n255, 128, 0\n0, 255, 0\n1, 2, 3\n0, 0, 0\n");
    EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("wrong")) << qPrintable(run.Err);
}

TEST_F(ConvertTest, JsonGivesOneObjectPerColourWithEveryNotation)
{
    // --separator space shows in every code, as rgb(255 128 0) does.
    const TRun run = Convert({"--json", "--separator", "space", "FF8000", "#808080"});
    EXPECT_EQ(run.ExitCode, 0) << qPrintable(run.Err);
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << qPrintable(run.Out);
    const QJsonObject orange = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(orange["input"].toString(), "FF8000");
    EXPECT_EQ(orange["hex"].toString(), "#FF8000");
    EXPECT_EQ(orange["rgb"].toObject()["code"].toString(), "rgb(255 128 0)");
    EXPECT_EQ(orange["rgb"].toObject()["r"].toDouble(), 255);
    EXPECT_EQ(orange["rgb"].toObject()["g"].toDouble(), 128);
    EXPECT_EQ(orange["hsl"].toObject()["code"].toString(), "hsl(30 100% 50%)");
    // 60·128/255 = 30.1176…, kept unrounded in the field while the code shows 30.
    EXPECT_NEAR(orange["hsl"].toObject()["h"].toDouble(), 30.1176, 1e-4); // unrounded
    // rgb01 keeps the full fraction in JSON, against the 0.50 printed for 808080 by -n rgb01
    // above.
    EXPECT_NEAR(orange["rgb01"].toObject()["g"].toDouble(), 128 / 255.0, 1e-12);
    EXPECT_EQ(orange["cmyk"].toObject()["code"].toString(), "cmyk(0% 50% 100% 0%)");
    EXPECT_EQ(orange["tcolor"].toObject()["code"].toString(), "$0080FF");
    // 33023 = 255 + 128·256: the red byte is the lowest, the same reversed order as tcolor's
    // $0080FF.
    EXPECT_EQ(orange["rgbint"].toObject()["value"].toDouble(), 33023);
    EXPECT_EQ(orange["oklch"].toObject()["code"].toString(), "oklch(73.19% 0.1858 52.98)");
    EXPECT_NEAR(orange["oklch"].toObject()["l"].toDouble(), 73.19, 0.005);
    EXPECT_NEAR(orange["oklch"].toObject()["h"].toDouble(), 52.98, 0.005);
    EXPECT_EQ(orange["p3"].toObject()["code"].toString(), "color(display-p3 0.9361 0.529 0.1987)");
    for (const char *name : {"hex", "rgb", "rgb01", "rgbint", "hsv", "hsl", "hsl255", "hsl240",
                             "hwb", "cmy", "cmyk", "tcolor", "lab", "lch", "oklab", "oklch",
                             "p3"})
        EXPECT_TRUE(orange.contains(name)) << name;
    // Without -t there is no template key; the run below gives one.
    EXPECT_FALSE(orange.contains("template"));
    const QJsonObject grey = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(grey["input"].toString(), "#808080");
    // Grey has no hue, and the field holds 0.
    EXPECT_EQ(grey["hsl"].toObject()["h"].toDouble(), 0);

    const TRun withTemplate = Convert({"--json", "-t", "{r}/{g}/{b}", "FF8000"});
    const QJsonObject object = QJsonDocument::fromJson(withTemplate.Out.toUtf8()).object();
    EXPECT_EQ(object["template"].toString(), "255/128/0");
}

TEST_F(ConvertTest, TouchesNoSettingsAndHelpsInItsOwnWords)
{
    // A user's settings file asking for RGB with spaces in lower case changes nothing.
    QDir().mkpath(Home.filePath("config/tintorel"));
    QFile settings(Home.filePath("config/tintorel/tintorel.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Main]\r\nSeparator=32\r\nColorChart=1\r\nLowercaseCode=1\r\n");
    settings.close();
    // A settings file beside the executable is checked as well: whether it exists must stay the
    // same through these runs.
    const QString beside = QFileInfo(TINTOREL_EXE).dir().filePath("tintorel.ini");
    const bool besideBefore = QFileInfo::exists(beside);

    const TRun run = Convert({"-n", "hsl", "FF8000"});
    EXPECT_EQ(run.Out, "30\u00B0, 100%, 50%\n");
    EXPECT_EQ(Convert({"FF8000"}).Out, "FF8000\n");
    // The program makes nothing in the home: the only entry stays config, and its tintorel folder
    // holds only the file written above.
    EXPECT_EQ(QDir(Home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"config"});
    EXPECT_EQ(QDir(Home.filePath("config/tintorel")).entryList(QDir::Files),
              QStringList{"tintorel.ini"});
    EXPECT_EQ(QFileInfo::exists(beside), besideBefore);

    const TRun help = Convert({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains("tintorel convert")) << qPrintable(help.Out);
    // The help must name every option and the COLOUR argument.
    for (const char *option : {"--notation", "--from", "--css", "--lower", "--separator",
                               "--template", "--json", "COLOUR"})
        EXPECT_TRUE(help.Out.contains(option)) << option;
    EXPECT_EQ(help.Err, "");
}

} // namespace
