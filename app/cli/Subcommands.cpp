#include "app/cli/Subcommands.h"

#include "app/cli/Palette.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {"palette", "IN OUT [-n NOTATION] [--tailwind]", RunPalette},
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
