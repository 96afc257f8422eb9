#pragma once
// Every palette file type the program reads or writes, chosen by a file name's extension or by
// the type picked in a file dialog, and opening and saving the colour list as any of them.

#include "colour/ColourCode.h"
#include "colourlist/ColourList.h"
#include "colourlist/ColourPairs.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>

enum class TPaletteFormat {
    Text,        // the program's own colour list (.txt), read and written
    Html,        // a web page table (.htm), written
    Aco,         // Adobe Color swatches (.aco), read and written
    Gpl,         // GIMP palette (.gpl), read and written
    Ase,         // Adobe Swatch Exchange (.ase), read and written
    Css,         // CSS custom properties (.css), written
    Scss,        // SCSS variables (.scss), written
    Json,        // JSON array (.json), written
    Tailwind,    // Tailwind theme (.css), written
    TextColours, // the colours written in any text (stylesheets, JSON, SVG, HTML), read
};

// The reader Open uses for the name, letter case ignored: .aco, .gpl and .ase by their formats,
// .css, .scss, .less, .json, .svg and .html as text holding colours, anything else (.txt, .htm,
// none) as a colour list.
TPaletteFormat ReadFormatOf(const QString &fileName);
// The writer for the name, letter case ignored: .txt, .htm and .html, .aco, .gpl, .ase, .css,
// .scss, .json; nothing for any other.
std::optional<TPaletteFormat> WriteFormatOf(const QString &fileName);
bool CanRead(TPaletteFormat format);

// One extension (without its dot) and what it is read and written as; an extension Open has no
// reader of its own for is read as a colour list.
struct TPaletteExtension
{
    const char *Suffix;
    std::optional<TPaletteFormat> Read;
    std::optional<TPaletteFormat> Write;
};
// Every extension the program knows, the one table ReadFormatOf and WriteFormatOf use.
std::span<const TPaletteExtension> PaletteExtensions();
// "*.css *.scss ..." of the extensions which picks, for a file dialog.
QString FilePatterns(const std::function<bool(const TPaletteExtension &)> &which);
// The extension a Save dialog appends for format: the first that writes it ("htm" for HTML, "css"
// for a Tailwind theme).
const char *SaveSuffix(TPaletteFormat format);
// ".css, .scss, .json, ...": every extension WriteFormatOf knows.
QString WriteExtensionList();

struct TOpenResult
{
    enum TKind {
        Opened,   // the list holds the file's colours
        Missing,  // no such file: the list is as it was
        NoColour, // a text without any colour: the list is as it was
        Failed,   // Message says why; see OpenPalette for what the list holds
    } Kind = Opened;
    QString Message; // "<file> is not a correct colour list file: <reason>" when Failed
};

// Replaces the list and its comments with the file's colours, read as format. The colour list,
// ACO and GPL readers empty the list before reading, so after a failure it is empty; a failed ASE
// or text read leaves the list as it was.
TOpenResult OpenPalette(const QString &fileName, TColorList &list, TPaletteFormat format);

// The file's colours in list order (the top entry first), each named with its comment; throws
// std::runtime_error with the reason. A format that is only written reads nothing.
TColorPairs ReadPalette(const QString &fileName, TPaletteFormat format);

// Writes the list as format through a safe save (the old file stays until the new one is
// complete); throws std::runtime_error with the system's message. The code exports and HTML use
// the notation and options; HTML heads its code column with displayTypeName.
void SavePalette(const QString &fileName, TPaletteFormat format, const TColorList &list,
                 const TCodeOptions &options, const QString &displayTypeName);
