#include "app/cli/Subcommands.h"

#include "app/cli/ActionCommand.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {"capture", "(the running copy captures the colour under the pointer)", RunAction},
    {"freeze", "(the running copy freezes or unfreezes the screen)", RunAction},
    {"lock", "(the running copy locks or unlocks the sample point)", RunAction},
    {"show", "(the running copy shows its window)", RunAction},
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
