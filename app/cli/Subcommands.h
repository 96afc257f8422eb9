#pragma once
// The command line's subcommands (`tintorel convert ...`, `tintorel pick ...`), each declared
// once in one table; each runs as a small function over the core libraries in a file of its
// own under app/cli/.

#include "app/cli/Command.h"

#include <span>

// Every subcommand, in the order `tintorel --help` lists them.
std::span<const TCommand> Subcommands();
