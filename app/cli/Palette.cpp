// Reads IN by its extension (.txt colour list, .aco, .gpl, .ase; any other file as text holding
// colours) and writes OUT by its extension through the program's safe save. Every error is one
// line on standard error naming the file, exit status 2, and OUT is left as it was.

#include "app/cli/Palette.h"

#include "app/cli/CodeFormat.h"
#include "app/cli/CommandLineTexts.h"

#include "colour/ColourCode.h"
#include "colourlist/PaletteFiles.h"
#include "lang/GUILang.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "tintorel palette: %s\n", message.toLocal8Bit().constData());
    return 2;
}

int Usage(const QString &message)
{
    return Fail(message + u' ' +
                Translate(QStringLiteral("Usage: %1"))
                    .arg(QStringLiteral("tintorel palette IN OUT [-n NOTATION] [--tailwind]")));
}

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

int RunPalette(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StartCommandLineTexts(QStringLiteral("palette"));
    QStringList files;
    int notation = dtHEX;
    bool tailwind = false;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-n") || arg == QLatin1String("--notation")) {
            if (++i >= argc)
                return Usage(Translate(QStringLiteral("-n needs a notation.")));
            const QString name = QString::fromLocal8Bit(argv[i]).toLower();
            // A palette has no template of its own to write codes with.
            notation = NotationIndex(name);
            if (notation < 0 || notation == dtTemplate)
                return Usage(Translate(QStringLiteral("Unknown notation '%1'.")).arg(name));
        } else if (arg == QLatin1String("--tailwind")) {
            tailwind = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return Usage(Translate(QStringLiteral("Unknown option '%1'.")).arg(arg));
        } else {
            files.append(QFile::decodeName(argv[i]));
        }
    }
    if (files.size() != 2)
        return Usage(Translate(QStringLiteral("Give one input and one output file.")));
    const QString &in = files[0], &out = files[1];

    const std::optional<TPaletteFormat> outFormat =
        tailwind ? TPaletteFormat::Tailwind : WriteFormatOf(out);
    if (!outFormat)
        return Fail(Translate(QStringLiteral("%1: unknown file type (write .txt, .htm, .html, .aco, "
                                             ".gpl, .ase, .css, .scss or .json, or give "
                                             "--tailwind)"))
                        .arg(out));
    if (!QFileInfo(in).isFile())
        return Fail(Translate(QStringLiteral("%1: no such file")).arg(in));

    const TPaletteFormat inFormat = InputFormat(in);
    TColorList list;
    try {
        for (const TNamedColor &pair : ReadPalette(in, inFormat))
            list.Append(pair.Colour, pair.Name);
    } catch (const std::exception &error) {
        return Fail(Translate(QStringLiteral("%1: not a correct colour list file: %2"))
                        .arg(in, QString::fromUtf8(error.what())));
    }
    if (inFormat == TPaletteFormat::TextColours && list.Count() == 0)
        return Fail(Translate(QStringLiteral("%1: no colour found")).arg(in));

    TCodeOptions options;
    options.DisplayType = notation;
    try {
        SavePalette(out, *outFormat, list, options, DisplayTypeNames().value(notation));
    } catch (const std::exception &error) {
        return Fail(QStringLiteral("%1: %2").arg(out, QString::fromUtf8(error.what())));
    }
    return 0;
}
