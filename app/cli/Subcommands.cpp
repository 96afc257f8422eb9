/*
 * Declares every subcommand once, as constexpr data: its options, arguments, examples, exit
 * statuses and the function that runs it, gathered in Table, which Subcommands hands out for
 * RunCommand and HelpText to read. The help strings are translation keys; a %1 in one is filled at
 * help time by the function named in its HelpArgument. WithCodeFormat puts the shared code-format
 * options in front of a command's own at compile time, so that convert and pick read and list the
 * same format options.
 */
#include "app/cli/Subcommands.h"

#include "app/cli/ActionCommand.h"
#include "app/cli/ClipboardServer.h"
#include "app/cli/CodeFormat.h"
#include "app/cli/Contrast.h"
#include "app/cli/Convert.h"
#include "app/cli/Name.h"
#include "app/cli/Palette.h"
#include "app/cli/PickCommand.h"

#include <algorithm>
#include <array>

namespace {

// The FORMAT options followed by a command's own.
template <size_t N>
constexpr std::array<TOption, std::size(CodeFormatOptions) + N>
WithCodeFormat(const TOption (&own)[N])
{
    // Value-initialised first, so that the array can be filled inside a constexpr function.
    std::array<TOption, std::size(CodeFormatOptions) + N> all{};
    std::copy(std::begin(CodeFormatOptions), std::end(CodeFormatOptions), all.begin());
    // A command's own options start right after the shared ones: for pick, its four come after all
    // of CodeFormatOptions.
    std::copy(std::begin(own), std::end(own), all.begin() + std::size(CodeFormatOptions));
    return all;
}

// What the exit statuses mean, as the commands' help lists them.
constexpr TExitStatus ColourStatuses[] = {
    {0, "Done."},
    {2, "A usage mistake, or an argument that is no colour."},
};

constexpr auto ConvertOptions = WithCodeFormat<1>({
    {.Long = "from", .Value = "NOTATION", .Help = "Notation of plain codes (default: that of -n)."},
});
// Max -1 allows any number of colours.
constexpr TArgument ConvertArguments[] = {
    {.Name = "COLOUR",
     .Help = "A colour as the code field takes it: a code, a CSS colour or a name; - reads "
             "colours from standard input, one a line.",
     .Max = -1},
};
constexpr const char *ConvertExamples[] = {
    "tintorel convert -n oklch --css '#FF8000'",
    "tintorel convert --from rgb '255 128 0'",
    "tintorel convert -t '{r}/{g}/{b}' RebeccaPurple",
    "cat colours.txt | tintorel convert --json -",
};

constexpr auto PickOptions = WithCodeFormat<4>({
    {.Long = "average",
     .Value = "N",
     .Help = "Picks the average of the N x N square (1, 3, 5 or 7)."},
    {.Long = "copy",
     .Help = "Also puts the code on the clipboard, served in the background until another "
             "program takes the clipboard."},
    {.Long = "no-zoom", .Help = "Shows no magnifier lens."},
    {.Long = PickInBackgroundOption + 2}, // not listed: the background pick of --copy
});
constexpr const char *PickExamples[] = {
    "tintorel pick",
    "tintorel pick -n hsl --css --copy",
    "tintorel pick --json --average 5",
};
constexpr TExitStatus PickStatuses[] = {
    {0, "Done."},
    {1, "The pick was cancelled, or the screen cannot be read."},
    {2, "A usage mistake."},
};

// Shared by capture, freeze, lock and show, which all run RunAction.
constexpr TExitStatus ActionStatuses[] = {
    {0, "Done."},
    {1, "Tintorel is not running, or it did not do the action."},
    {2, "A usage mistake."},
};

// contrast and name take only --json, not the full set of format options.
constexpr TOption JsonOption[] = {
    {.Long = "json", .Help = "Writes JSON objects, one a line, for programs to read."},
};
constexpr TArgument ContrastArguments[] = {
    {.Name = "TEXT", .Help = "The text colour, as the code field takes it."},
    {.Name = "BACKGROUND", .Help = "The background colour, as the code field takes it."},
};
constexpr const char *ContrastExamples[] = {
    "tintorel contrast '#777777' white",
    "tintorel contrast --json 'rgb(0 0 0)' '#FFF'",
};

constexpr TArgument NameArguments[] = {
    {.Name = "COLOUR",
     .Help = "A colour as the code field takes it: a code, a CSS colour or a name.",
     .Max = -1},
};
constexpr const char *NameExamples[] = {
    "tintorel name '#4682B4' 'rgb(255 0 0)'",
    "tintorel name --json 4880B6",
};

// The %1 of --notation is filled by PaletteNotationList when the help is made.
constexpr TOption PaletteOptions[] = {
    {.Long = "notation",
     .Short = 'n',
     .Value = "NOTATION",
     .Help = "Notation of the codes in the file (default hex): %1.",
     .HelpArgument = &PaletteNotationList},
    {.Long = "tailwind", .Help = "Writes OUT as a Tailwind theme."},
};
// Neither argument sets Min or Max, so they keep the declaration's defaults; OUT's %1 is filled by
// PaletteWriteTypes.
constexpr TArgument PaletteArguments[] = {
    {.Name = "IN",
     .Help = "The file to read: a colour list (.txt), .aco, .gpl or .ase; any other file is read "
             "as text holding colours."},
    {.Name = "OUT",
     .Help = "The file to write, of the type its extension names: %1.",
     .HelpArgument = &PaletteWriteTypes},
};
constexpr const char *PaletteExamples[] = {
    "tintorel palette swatches.ase palette.gpl",
    "tintorel palette -n oklch theme.less tokens.json",
    "tintorel palette --tailwind colours.txt theme.css",
};
constexpr TExitStatus PaletteStatuses[] = {
    {0, "Done."},
    {2, "A usage mistake, or a file that cannot be read or written."},
};

// The order here is the order the program's help lists the subcommands in.
constexpr TCommand Table[] = {
    {.Name = "convert",
     .Summary = "Prints colours as codes in any notation.",
     .Description = "Prints each colour as a code, one a line. Plain codes (no CSS function, no "
                    "#) are read in the notation --from names.",
     .Options = ConvertOptions,
     .Arguments = ConvertArguments,
     .Examples = ConvertExamples,
     .ExitStatuses = ColourStatuses,
     .Run = RunConvert},
    {.Name = "pick",
     .Summary = "Picks a colour from the screen and prints its code.",
     .Description = "Shows the screen frozen with a magnifier lens; a left click or Enter picks "
                    "the colour under it and prints its code, Escape or a right click cancels. "
                    "The arrow keys move the point by one pixel (with Shift by ten).",
     .Options = PickOptions,
     .Examples = PickExamples,
     .ExitStatuses = PickStatuses,
     .Run = RunPick,
     .Before = PickBefore},
    {.Name = "capture",
     .Summary = "Asks the running Tintorel to capture the colour under the pointer.",
     .ExitStatuses = ActionStatuses,
     .Run = RunAction},
    {.Name = "freeze",
     .Summary = "Asks the running Tintorel to freeze or unfreeze the screen.",
     .ExitStatuses = ActionStatuses,
     .Run = RunAction},
    {.Name = "lock",
     .Summary = "Asks the running Tintorel to lock or unlock the sample point.",
     .ExitStatuses = ActionStatuses,
     .Run = RunAction},
    {.Name = "show",
     .Summary = "Asks the running Tintorel to show its window.",
     .ExitStatuses = ActionStatuses,
     .Run = RunAction},
    {.Name = "contrast",
     .Summary = "Prints the WCAG 2 contrast ratio with its verdicts and the APCA Lc of a text "
                "colour on a background colour.",
     .Options = JsonOption,
     .Arguments = ContrastArguments,
     .Examples = ContrastExamples,
     .ExitStatuses = ColourStatuses,
     .Run = RunContrast},
    {.Name = "name",
     .Summary = "Prints the nearest CSS colour name and a plain description of each colour.",
     .Options = JsonOption,
     .Arguments = NameArguments,
     .Examples = NameExamples,
     .ExitStatuses = ColourStatuses,
     .Run = RunName},
    {.Name = "palette",
     .Summary = "Converts a palette file into another type, both chosen by their extensions.",
     .Options = PaletteOptions,
     .Arguments = PaletteArguments,
     .Examples = PaletteExamples,
     .ExitStatuses = PaletteStatuses,
     .Run = RunPalette},
};

} // namespace

// The span points into Table, which lives for the whole program, so callers may keep it.
std::span<const TCommand> Subcommands()
{
    return Table;
}
