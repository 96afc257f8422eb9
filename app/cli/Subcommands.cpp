#include "app/cli/Subcommands.h"

#include "app/cli/ActionCommand.h"
#include "app/cli/Contrast.h"
#include "app/cli/Convert.h"
#include "app/cli/Name.h"
#include "app/cli/Palette.h"
#include "app/cli/PickCommand.h"

// One row per subcommand; each Run function lives in its own file of app/cli/.
static const TSubcommand Table[] = {
    {"convert",
     "[-n NOTATION] [--from NOTATION] [--css] [--lower] [--separator space|comma|semicolon] "
     "[-t TEMPLATE] [--json] COLOUR...",
     RunConvert},
    {"pick",
     "[-n NOTATION] [--css] [--lower] [--separator space|comma|semicolon] [-t TEMPLATE] [--json] "
     "[--average 1|3|5|7] [--copy] [--no-zoom]",
     RunPick},
    {"capture", "(the running copy captures the colour under the pointer)", RunAction},
    {"freeze", "(the running copy freezes or unfreezes the screen)", RunAction},
    {"lock", "(the running copy locks or unlocks the sample point)", RunAction},
    {"show", "(the running copy shows its window)", RunAction},
    {"contrast", "[--json] TEXT BACKGROUND   WCAG 2 ratio, verdicts, APCA Lc", RunContrast},
    {"name", "[--json] COLOUR...   nearest CSS name and a plain description", RunName},
    {"palette", "IN OUT [-n NOTATION] [--tailwind]", RunPalette},
    {nullptr, nullptr, nullptr}, // the end of the table
};

std::span<const TSubcommand> Subcommands()
{
    return {Table, std::size(Table) - 1};
}
