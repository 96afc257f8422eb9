#include "app/cli/Convert.h"

#include "app/cli/CodeFormat.h"
#include "app/cli/CommandLineTexts.h"
#include "colour/ColourCode.h"
#include "colour/ColourParser.h"
#include "lang/GUILang.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

void Write(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// A code in a plain form is read as the code field reads it under the notation fromType; CSS
// forms, "#" codes and names say what they are.
std::optional<TColor> ReadColour(const QString &text, int fromType)
{
    if (const std::optional<TColorResult> result = ReadColorCode(text, fromType))
        return result->Colour;
    return std::nullopt;
}

} // namespace

int RunConvert(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program = StartCommandLineTexts(QStringLiteral("convert"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        Translate(QStringLiteral("Prints each colour as a code, one a line. Plain codes (no CSS "
                                 "function, no #) are read in the notation --from names.")));
    const QCommandLineOption help = HelpOption();
    parser.addOption(help);
    const TCodeFormatOptions formatOptions;
    formatOptions.AddTo(parser);
    const QCommandLineOption from(
        QStringLiteral("from"),
        Translate(QStringLiteral("Notation of plain codes (default: that of -n).")),
        QStringLiteral("NOTATION"));
    parser.addOption(from);
    parser.addPositionalArgument(
        QStringLiteral("COLOUR"),
        Translate(QStringLiteral("A colour as the code field takes it: a code, a CSS colour or a "
                                 "name; - reads colours from standard input, one a line.")),
        QStringLiteral("COLOUR..."));

    if (const int status = ParseSubcommandArguments(parser, help, program); status >= 0)
        return status;
    TCodeFormat format;
    QString error;
    if (!formatOptions.Read(parser, format, error))
        return UsageError(program, error);
    int fromType = format.Options.DisplayType;
    if (parser.isSet(from)) {
        fromType = NotationIndex(parser.value(from));
        if (fromType < 0)
            return UsageError(
                program,
                Translate(QStringLiteral("Unknown notation \"%1\"; the notations are: %2."))
                    .arg(parser.value(from), NotationNames().join(u' ')));
    }
    const QStringList colours = parser.positionalArguments();
    if (colours.isEmpty())
        return UsageError(program, Translate(QStringLiteral("No colour given.")));

    int status = 0;
    auto convert = [&](const QString &text) {
        const std::optional<TColor> colour = ReadColour(text, fromType);
        if (!colour) {
            NotAColour(program, text);
            status = 2;
            return;
        }
        if (format.Json) {
            QJsonObject object = CodeJson(*colour, format);
            object.insert(QStringLiteral("input"), text);
            Write(stdout, JsonLine(object));
        } else {
            Write(stdout, FormatCode(*colour, format).toUtf8() + '\n');
        }
    };
    for (const QString &argument : colours) {
        if (argument != u"-") {
            convert(argument);
            continue;
        }
        QTextStream in(stdin);
        in.setEncoding(QStringConverter::Utf8);
        QString line;
        while (in.readLineInto(&line)) {
            const QString text = line.trimmed();
            if (text.isEmpty())
                continue;
            convert(text);
            std::fflush(stdout); // a script reading line by line gets each answer at once
        }
    }
    std::fflush(stdout);
    return status;
}
