#pragma once
// A subcommand as the command line declares it: its name, what it does, its options and
// arguments, examples and exit statuses, and the function that runs it. Every subcommand is one
// such declaration (Commands.cpp); one runner (Runner.h) parses the arguments by it, answers
// -h/--help, and reports a mistake in one line. Texts for people are catalogue keys.

#include <QString>
#include <QStringList>

#include <span>

// An option: -n NOTATION, --notation NOTATION, --notation=NOTATION, or a switch such as --css.
struct TOption
{
    const char *Long = nullptr;  // "notation"
    char Short = 0;              // 'n', or none
    const char *Value = nullptr; // "NOTATION" for an option with a value; none for a switch
    const char *Help = nullptr;  // catalogue key; none: not listed (options for the program itself)
    // Fills %1 of the help (the notations, the file types), or none.
    QString (*HelpArgument)() = nullptr;
};

// A positional argument: Min to Max of them (Max -1: any number).
struct TArgument
{
    const char *Name = nullptr; // "COLOUR"
    const char *Help = nullptr; // catalogue key
    int Min = 1;
    int Max = 1;
    QString (*HelpArgument)() = nullptr;
};

struct TExitStatus
{
    int Status;
    const char *Help; // catalogue key
};

class TArguments;

struct TCommand
{
    const char *Name = nullptr;        // the word after "tintorel"
    const char *Summary = nullptr;     // catalogue key: one line in `tintorel --help`
    const char *Description = nullptr; // catalogue key: its own help's paragraph; none: the summary
    QString (*DescriptionArgument)() = nullptr; // fills %1 of the description, or none
    std::span<const TOption> Options = {};
    std::span<const TArgument> Arguments = {};
    std::span<const char *const> Examples = {}; // whole command lines, never translated
    std::span<const TExitStatus> ExitStatuses = {};
    // Runs the command once its arguments are read; answers the exit status.
    int (*Run)(const TArguments &arguments) = nullptr;
    // Runs before the arguments are read, for the program's own hidden arguments; answers -1 to
    // go on, else the exit status.
    int (*Before)(int argc, char **argv) = nullptr;
    // Long options with one dash as well ("-platform xcb"), and no bundled short options: the
    // program's own command line, which takes Qt's options.
    bool OneDashLongOptions = false;
};

// The arguments of one run, read by a command's declaration.
class TArguments
{
public:
    TArguments(const TCommand &command, int argc, char **argv);

    const TCommand &Command() const { return FCommand; }
    // "tintorel convert": what the lines on standard error start with.
    QString Program() const;
    bool IsSet(const char *longName) const;
    // The value of the option given last, or a null string.
    QString Value(const char *longName) const;
    const QStringList &Positional() const { return FPositional; }
    // The command line as the program received it (argv[1] is the command's name).
    int Argc() const { return FArgc; }
    char **Argv() const { return FArgv; }

    // Reads the arguments after the command's name. A mistake: false, and error holds the
    // translated sentence; help is set for -h/--help.
    bool Parse(QString &error, bool &help);

private:
    void Set(const TOption &option, const QString &value);

    const TCommand &FCommand;
    int FArgc;
    char **FArgv;
    QStringList FSet; // long names, in the order given
    QStringList FValues;
    QStringList FPositional;
};
