// The command line: --help and --version print and end the program without any display; a
// mistake gives one line on standard error and exit status 2, and opens no window.

#include "RunTintorel.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The program with a bare environment: no display, no Wayland, no session bus.
TRun Tintorel(const QStringList &args, const QString &lang = {})
{
    return RunTintorelIn(lang, args);
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    for (const char *option : {"--help", "-h"}) {
        const TRun help = Tintorel({option});
        EXPECT_EQ(help.ExitCode, 0) << option;
        EXPECT_TRUE(help.Out.startsWith("Usage: tintorel [options]\n")) << qPrintable(help.Out);
        EXPECT_TRUE(help.Out.contains("--version")) << qPrintable(help.Out);
        EXPECT_FALSE(help.Out.contains("-platform")) << "Qt's own options are not listed";
        EXPECT_EQ(help.Err, "") << option;
    }
    for (const char *option : {"--version", "-v"}) {
        const TRun version = Tintorel({option});
        EXPECT_EQ(version.ExitCode, 0) << option;
        EXPECT_EQ(version.Out, "tintorel " TINTOREL_VERSION_TEXT "\n"
                               "Copyright \u00A9 2026 Tintorel developers\n"
                               "This program is free software under the GNU General Public "
                               "License, version 3 or later.\n"
                               "SPDX-License-Identifier: GPL-3.0-or-later\n");
        EXPECT_EQ(version.Err, "");
    }
}

TEST(CommandLine, MistakesGiveOneLineAndStatusTwo)
{
    const struct
    {
        QStringList Args;
        const char *Names; // what the line must mention
    } cases[] = {
        {{"--bogus"}, "'bogus'"},    {{"-x"}, "'x'"},
        {{"--help=yes"}, "help"},    {{"colours.txt"}, "'colours.txt'"},
        {{"-platform"}, "platform"}, // Qt's option without its value
    };
    for (const auto &c : cases) {
        const TRun run = Tintorel(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << qPrintable(c.Args.join(' '));
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.startsWith("tintorel: ")) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(c.Names)) << qPrintable(run.Err);
    }
}

// A person reads the help and the messages in the locale's language.
TEST(CommandLine, HelpAndMistakesInTheLocalesLanguage)
{
    const TRun help = Tintorel({"--help"}, "de_DE.UTF-8");
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith("Aufruf: tintorel [Optionen]\n")) << qPrintable(help.Out);
    EXPECT_TRUE(help.Out.contains("Zeigt diese Hilfe")) << qPrintable(help.Out);
    EXPECT_FALSE(help.Out.contains("Displays")) << qPrintable(help.Out);
    const TRun mistake = Tintorel({"--bogus"}, "fr_FR.UTF-8");
    EXPECT_EQ(mistake.ExitCode, 2);
    EXPECT_EQ(mistake.Err,
              QString::fromUtf8("tintorel: Option inconnue 'bogus'. Essayez 'tintorel --help'.\n"));
    const TRun version = Tintorel({"--version"}, "ja_JP.UTF-8");
    EXPECT_TRUE(version.Out.contains(QString::fromUtf8("GNU"))) << qPrintable(version.Out);
    EXPECT_TRUE(version.Out.endsWith("SPDX-License-Identifier: GPL-3.0-or-later\n"));
    const TRun display = Tintorel({}, "de_DE.UTF-8");
    EXPECT_TRUE(display.Err.startsWith(QString::fromUtf8("tintorel: keine nutzbare Anzeige")))
        << qPrintable(display.Err);
}

TEST(CommandLine, QtsOwnOptionsReachTheApplicationObject)
{
    // Accepted here and handed on: without a display the program ends as it always did, not
    // with a complaint about the option.
    const TRun run = Tintorel({"-style", "fusion"});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.ExitCode, 2);
    EXPECT_FALSE(run.Err.contains("Unknown option")) << qPrintable(run.Err);
}

} // namespace
