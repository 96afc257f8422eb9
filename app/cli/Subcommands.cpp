#include "app/cli/Subcommands.h"

#include "app/cli/Contrast.h"
#include "app/cli/Name.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {"contrast", "[--json] TEXT BACKGROUND   WCAG 2 ratio, verdicts, APCA Lc", RunContrast},
    {"name", "[--json] COLOUR...   nearest CSS name and a plain description", RunName},
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
