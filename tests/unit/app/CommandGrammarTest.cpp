// Every subcommand on the one grammar: -h/--help answers with its usage (exit 0), a wrong option
// is one line on standard error (exit 2), whatever the executable's path; the program's own help
// lists the subcommands and counts the notations in the locale's language.

#include "RunTintorel.h"
#include "colour/ColourCode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order matters: ProgramHelpListsEverySubcommand expects the program's help to list these
// names in exactly this order.
const char *const Subcommands[] = {"convert", "pick",     "capture", "freeze", "lock",
                                   "show",    "contrast", "name",    "palette"};

// lang is handed on to RunTintorelIn with the arguments; locale names such as de_DE.UTF-8 select
// the language of help and messages, and leaving it out gives the English texts the tests expect.
TRun Tintorel(const QStringList &args, const QString &lang = {})
{
    return RunTintorelIn(lang, args);
}

TEST(CommandGrammar, EverySubcommandAnswersHelpAndOneLineForAWrongOption)
{
    for (const char *sub : Subcommands) {
        const QString usage = QStringLiteral("Usage: tintorel %1").arg(sub);
        // Both spellings of help must answer with the usage on standard output, mention the exit
        // status and write nothing to standard error.
        for (const char *help : {"--help", "-h"}) {
            const TRun run = Tintorel({sub, help});
            EXPECT_EQ(run.ExitCode, 0) << sub << ' ' << help;
            EXPECT_TRUE(run.Out.startsWith(usage + " [options]")) << qPrintable(run.Out);
            EXPECT_TRUE(run.Out.contains("Exit status:")) << qPrintable(run.Out);
            EXPECT_EQ(run.Err, "") << sub;
        }
        const QString program = QStringLiteral("tintorel %1").arg(sub);
        const TRun wrong = Tintorel({sub, "--bogus"});
        EXPECT_EQ(wrong.ExitCode, 2) << sub;
        EXPECT_EQ(wrong.Out, "") << sub;
        EXPECT_EQ(wrong.Err, program + ": Unknown option 'bogus'. Try '" + program + " --help'.\n");
        // The same in the locale's language, still one line.
        const TRun german = Tintorel({sub, "-Y"}, "de_DE.UTF-8");
        EXPECT_EQ(german.ExitCode, 2) << sub;
        EXPECT_EQ(german.Err.count('\n'), 1) << qPrintable(german.Err);
        EXPECT_TRUE(german.Err.startsWith(program + ": ")) << qPrintable(german.Err);
        EXPECT_TRUE(german.Err.contains("'Y'")) << qPrintable(german.Err);
        EXPECT_TRUE(german.Err.contains("'" + program + " --help'")) << qPrintable(german.Err);
    }
}

TEST(CommandGrammar, ProgramHelpListsEverySubcommand)
{
    const TRun help = Tintorel({"--help"});
    ASSERT_EQ(help.ExitCode, 0);
    // Everything after the first Commands: heading line; without that heading section answers an
    // empty string and listed stays empty.
    const QString commands = help.Out.section("\nCommands:\n", 1);
    QStringList listed;
    // Names are the first word of lines indented exactly two spaces; lines indented further, such
    // as wrapped descriptions, are skipped. For "  convert  Prints…" the name is convert.
    for (const QString &line : commands.split('\n'))
        if (line.startsWith("  ") && line.at(2) != ' ')
            listed << line.mid(2).section(' ', 0, 0);
    QStringList expected;
    for (const char *sub : Subcommands)
        expected << sub;
    EXPECT_EQ(listed, expected) << qPrintable(help.Out);
}

TEST(CommandGrammar, UsageNamesTheProgramWhateverItsPath)
{
    QTemporaryDir dir;
    // The folder name holds a space and the words "tintorel convert", so the usage line matches
    // only if the program is named by the link's file name, tintorel, and not by words from its
    // path.
    ASSERT_TRUE(QDir(dir.path()).mkpath("tintorel convert-bars/bin"));
    const QString link = dir.filePath("tintorel convert-bars/bin/tintorel");
    ASSERT_TRUE(QFile::link(TINTOREL_EXE, link));
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment{});
    process.start(link, {"convert", "--help"});
    // Up to 60 s for the program to start and end; the same QProcess is then started again for the
    // second run.
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(out.section('\n', 0, 0), "Usage: tintorel convert [options] COLOUR...");
    process.start(link, {"palette", "--bogus"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "tintorel palette: Unknown option 'bogus'. Try 'tintorel palette --help'.\n");
}

TEST(CommandGrammar, ProgramHelpCountsTheNotations)
{
    const QString count = QString::number(DisplayTypeCount);
    const struct
    {
        const char *Lang;
        QString Says;
    } cases[] = {
        {"C", "in " + count + " notations"},
        {"de_DE.UTF-8", "in " + count + " Notationen"},
        {"ja_JP.UTF-8", count + QString::fromUtf8(" 種類の表記法")},
        {"ru_RU.UTF-8", QString::fromUtf8("в ") + count + QString::fromUtf8(" форматах")},
    };
    for (const auto &c : cases) {
        const TRun help = Tintorel({"--help"}, c.Lang);
        EXPECT_EQ(help.ExitCode, 0) << c.Lang;
        // simplified() folds line breaks and runs of spaces, so the phrase is found even where the
        // help wraps it.
        EXPECT_TRUE(help.Out.simplified().contains(c.Says)) << qPrintable(help.Out);
    }
}

// Everything goes out as UTF-8, whatever the locale's character set.
TEST(CommandGrammar, WritesUtf8InAnyLocale)
{
    // grün is not a colour, so each run ends with status 2, and its one error line must hold the
    // word intact, under the ISO-8859-1 locale too.
    for (const char *lang : {"C", "de_DE.ISO-8859-1", "ru_RU.UTF-8"}) {
        const TRun run = Tintorel({"name", QString::fromUtf8("grün")}, lang);
        EXPECT_EQ(run.ExitCode, 2) << lang;
        EXPECT_EQ(run.Err.count('\n'), 1) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8("grün"))) << lang << qPrintable(run.Err);
    }
}

} // namespace
