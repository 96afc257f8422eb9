#include "app/cli/Subcommands.h"

#include "app/cli/Convert.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {"convert",
     "[-n NOTATION] [--from NOTATION] [--css] [--lower] [--separator space|comma|semicolon] "
     "[-t TEMPLATE] [--json] COLOUR...",
     RunConvert},
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
