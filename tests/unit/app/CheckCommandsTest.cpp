// `tintorel contrast` and `tintorel name`, run as a user runs them: no display, plain lines or
// JSON on standard output, one line on standard error and exit status 2 for a bad argument.

#include "RunTintorel.h"
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The program with a bare environment: no display, no session bus, the C locale.
TRun Tintorel(const QStringList &args)
{
    // Every run goes through RunTintorel with only the arguments, so the tests below share one way
    // of starting the program and read its exit status, standard output and standard error from
    // the TRun it answers.
    return RunTintorel(args);
}

// Parses one line of JSON output; on a parse error the expectation fails with the line in its
// message and doc.object() answers an empty object, so the field checks that follow fail instead
// of crashing.
QJsonObject Json(const QString &line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(line);
    return doc.object();
}

TEST(CheckCommands, ContrastLinesAndJson)
{
    const TRun plain = Tintorel({"contrast", "#777777", "FFFFFF"});
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Err, "");
    // 4.47:1 lies between the WCAG thresholds 3:1 and 4.5:1, so only the checks that need 3:1
    // (large text at AA, UI components and graphics) pass.
    EXPECT_EQ(plain.Out, "Contrast ratio 4.47:1\n"
                         "AA normal text: fail\n"
                         "AAA normal text: fail\n"
                         "AA large text: pass\n"
                         "AAA large text: fail\n"
                         "UI components and graphics: pass\n"
                         "APCA Lc 71.1: content text other than body text\n");

    // A colour name and a three-digit code are accepted, and the JSON shows both as six upper-case
    // digits; the whole answer must be one line.
    const TRun json = Tintorel({"contrast", "--json", "black", "#fff"});
    EXPECT_EQ(json.ExitCode, 0);
    ASSERT_TRUE(json.Out.endsWith('\n'));
    EXPECT_EQ(json.Out.count('\n'), 1);
    const QJsonObject o = Json(json.Out.trimmed());
    EXPECT_EQ(o["text"].toString(), "#000000");
    EXPECT_EQ(o["background"].toString(), "#FFFFFF");
    // 21:1 is the largest WCAG ratio, so every pass/fail key below must be a true boolean.
    EXPECT_DOUBLE_EQ(o["wcag_ratio"].toDouble(), 21.0);
    EXPECT_NEAR(o["apca_lc"].toDouble(), 106.04067321268862, 1e-9);
    for (const char *key :
         {"aa_normal_text", "aaa_normal_text", "aa_large_text", "aaa_large_text", "non_text"}) {
        ASSERT_TRUE(o[key].isBool()) << key;
        EXPECT_TRUE(o[key].toBool()) << key;
    }
    // Unrounded: light text on dark gives the negative Lc as computed.
    const QJsonObject reverse = Json(Tintorel({"contrast", "--json", "FFFFFF", "888888"}).Out);
    EXPECT_NEAR(reverse["apca_lc"].toDouble(), -68.54146436644962, 1e-9);
    // 3.54:1 is under 4.5:1, so AA for normal text fails here.
    EXPECT_NEAR(reverse["wcag_ratio"].toDouble(), 3.5448862152994, 1e-9);
    EXPECT_FALSE(reverse["aa_normal_text"].toBool());
}

TEST(CheckCommands, NameLinesAndJson)
{
    // Anything the code field accepts: codes, CSS colour syntax, names.
    const TRun plain = Tintorel({"name", "#4682B4", "0 0 128", "rgb(255 0 0)", "Olive"});
    EXPECT_EQ(plain.ExitCode, 0);
    EXPECT_EQ(plain.Err, "");
    EXPECT_EQ(plain.Out, "#4682B4: steelblue (exact match); muted blue\n"
                         "#000080: navy (exact match); dark blue\n"
                         "#FF0000: red (exact match); vivid red\n"
                         "#808000: olive (exact match); dark yellow\n");

    // #4880B6 is near steelblue but not equal to it, so exact is false and delta_e_ok is above
    // zero, while white matches with a distance of exactly zero.
    const TRun json = Tintorel({"name", "--json", "#4880B6", "FFFFFF"});
    EXPECT_EQ(json.ExitCode, 0);
    const QStringList lines = json.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject near = Json(lines[0]);
    EXPECT_EQ(near["colour"].toString(), "#4880B6");
    EXPECT_EQ(near["css_name"].toString(), "steelblue");
    EXPECT_GT(near["delta_e_ok"].toDouble(), 0.0);
    EXPECT_FALSE(near["exact"].toBool());
    EXPECT_EQ(near["description"].toString(), "blue");
    const QJsonObject white = Json(lines[1]);
    EXPECT_EQ(white["css_name"].toString(), "white");
    EXPECT_EQ(white["delta_e_ok"].toDouble(), 0.0);
    EXPECT_EQ(white["description"].toString(), "white");
}

TEST(CheckCommands, BadArgumentsSayWhatAndExitWithTwo)
{
    // Out is what must still reach standard output despite the error, as with the good colour
    // after a bad one.
    struct TCase
    {
        QStringList Args;
        QString Err;
        QString Out;
    };
    const TCase cases[] = {
        {{"contrast", "FFFFFF"},
         "tintorel contrast: Missing argument BACKGROUND. Try 'tintorel contrast --help'.\n",
         ""},
        {{"contrast", "a", "b", "c"},
         "tintorel contrast: Unexpected argument 'c'. Try 'tintorel contrast --help'.\n",
         ""},
        {{"contrast", "nocolour", "FFFFFF"},
         "tintorel contrast: 'nocolour' is not a colour.\n",
         ""},
        {{"contrast", "--verbose", "0 0 0", "FFFFFF"},
         "tintorel contrast: Unknown option 'verbose'. Try 'tintorel contrast --help'.\n",
         ""},
        {{"name"}, "tintorel name: Missing argument COLOUR. Try 'tintorel name --help'.\n", ""},
        // The other colours are still served.
        {{"name", "bad", "FFFFFF"},
         "tintorel name: 'bad' is not a colour.\n",
         "#FFFFFF: white (exact match); white\n"},
    };
    // Each case, the one that still prints a colour too, must end with status 2 and exactly the
    // expected standard error.
    for (const TCase &c : cases) {
        const TRun run = Tintorel(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Err, c.Err) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Out, c.Out) << qPrintable(c.Args.join(' '));
    }
}

} // namespace
