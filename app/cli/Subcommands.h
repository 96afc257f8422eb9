#pragma once
// The command line's subcommands (`tintorel convert ...`, `tintorel pick ...`): each is a small
// function over the core libraries in a file of its own under app/cli/, listed in one table.

#include <span>

struct TSubcommand
{
    const char *Name;  // the word after the program's name
    const char *Usage; // one line for --help: the arguments after the name
    // Runs the subcommand; argv[0] is the program, argv[1] the subcommand's name. Answers the
    // exit status: 0 done, 1 nothing to do, 2 a usage error or an argument that is no colour.
    int (*Run)(int argc, char **argv);
};

// Every subcommand, in the order --help lists them.
std::span<const TSubcommand> Subcommands();
