// Reads IN by its extension (.txt colour list, .aco, .gpl, .ase; any other file as text holding
// colours) and writes OUT by its extension through the program's safe save. Every error is one
// line on standard error naming the file, exit status 2, and OUT is left as it was.

#include "app/cli/Palette.h"

#include "app/cli/CodeFormat.h"
#include "app/cli/Runner.h"

#include "colour/ColourCode.h"
#include "colourlist/PaletteFiles.h"
#include "lang/GUILang.h"

#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace {

// IN by its extension; a file of any other extension is read as text holding colours.
TPaletteFormat InputFormat(const QString &fileName)
{
    const TPaletteFormat format = ReadFormatOf(fileName);
    if (format == TPaletteFormat::Text &&
        !fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return TPaletteFormat::TextColours;
    return format;
}

} // namespace

QString PaletteNotationList()
{
    // A palette has no template of its own to write codes with.
    QStringList names = NotationNames();
    names.removeAt(dtTemplate);
    return names.join(u' ');
}

QString PaletteWriteTypes()
{
    return WriteExtensionList();
}

int RunPalette(const TArguments &arguments)
{
    const auto fail = [&arguments](const QString &message) {
        ErrorLine(arguments, message);
        return 2;
    };
    int notation = dtHEX;
    if (arguments.IsSet("notation")) {
        const QString name = arguments.Value("notation");
        notation = NotationIndex(name);
        if (notation < 0 || notation == dtTemplate)
            return UsageError(arguments, UnknownNotationText(name, PaletteNotationList()));
    }
    const bool tailwind = arguments.IsSet("tailwind");
    const QString &in = arguments.Positional().at(0), &out = arguments.Positional().at(1);

    const std::optional<TPaletteFormat> outFormat =
        tailwind ? TPaletteFormat::Tailwind : WriteFormatOf(out);
    if (!outFormat)
        return fail(
            Translate(QStringLiteral("%1: unknown file type (write %2, or give --tailwind)"))
                .arg(out, WriteExtensionList()));
    if (!QFileInfo(in).isFile())
        return fail(Translate(QStringLiteral("%1: no such file")).arg(in));

    const TPaletteFormat inFormat = InputFormat(in);
    TColorList list;
    try {
        for (const TNamedColor &pair : ReadPalette(in, inFormat))
            list.Append(pair.Colour, pair.Name);
    } catch (const std::exception &error) {
        return fail(Translate(QStringLiteral("%1: not a correct colour list file: %2"))
                        .arg(in, QString::fromUtf8(error.what())));
    }
    if (inFormat == TPaletteFormat::TextColours && list.Count() == 0)
        return fail(Translate(QStringLiteral("%1: no colour found")).arg(in));

    TCodeOptions options;
    options.DisplayType = notation;
    try {
        SavePalette(out, *outFormat, list, options, DisplayTypeNames().value(notation));
    } catch (const std::exception &error) {
        return fail(QStringLiteral("%1: %2").arg(out, QString::fromUtf8(error.what())));
    }
    return 0;
}
