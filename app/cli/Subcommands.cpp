#include "app/cli/Subcommands.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
