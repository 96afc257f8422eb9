#pragma once
// The one runner of the command line: reads a command's arguments by its declaration, answers
// -h/--help (exit 0, on standard output), reports a usage mistake in one line on standard error
// (exit 2), then runs the command. Everything it and the commands print is UTF-8, in the
// language of the user's locale.
//
// Exit statuses: 0 done; 1 cancelled, nothing to do or no running copy; 2 a usage mistake or an
// input that is no colour or no palette.

#include "app/cli/Command.h"

#include <cstdio>

// Reads the arguments by command's declaration and runs it; answers the exit status. The
// program's own help lists subcommands.
int RunCommand(const TCommand &command, int argc, char **argv,
               std::span<const TCommand> subcommands = {});

// The help of a command: its usage line, what it does, options, arguments, examples and exit
// statuses. The program's own help lists the subcommands too.
QString HelpText(const TCommand &command, std::span<const TCommand> subcommands = {});

// Writes text as UTF-8 on stream at once.
void Print(FILE *stream, const QString &text);
// text and a line end.
void PrintLine(FILE *stream, const QString &text);

// "<program>: <message> Try '<program> --help'." on standard error; answers 2.
int UsageError(const TArguments &arguments, const QString &message);
// "<program>: <message>" on standard error.
void ErrorLine(const TArguments &arguments, const QString &message);
// The sentence for an argument that is no colour.
QString NotAColourText(const QString &text);
