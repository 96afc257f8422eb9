/*
 * Runs convert. It reads the FORMAT options first, then the notation for reading plain codes: the
 * output notation, unless --from names another. It converts each positional colour in order, and
 * "-" reads standard input one line at a time. A colour that cannot be read is reported and sets
 * status 2, while the others still convert.
 */
#include "app/cli/Convert.h"

#include "app/cli/CodeFormat.h"
#include "app/cli/Runner.h"
#include "colour/ColourCode.h"
#include "colour/ColourParser.h"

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

int RunConvert(const TArguments &arguments)
{
    TCodeFormat format;
    QString error;
    if (!ReadCodeFormat(arguments, format, error))
        return UsageError(arguments, error);
    // Without --from, plain input is read in the output notation, so with -n rgb a plain code is
    // read as rgb too.
    int fromType = format.Options.DisplayType;
    if (arguments.IsSet("from")) {
        fromType = NotationIndex(arguments.Value("from"));
        // An unknown --from name is a usage error that lists every notation, the template
        // included.
        if (fromType < 0)
            return UsageError(arguments,
                              UnknownNotationText(arguments.Value("from"), NotationList()));
    }

    int status = 0;
    auto convert = [&](const QString &text) {
        const std::optional<TColor> colour = ReadColour(text, fromType);
        if (!colour) {
            ErrorLine(arguments, NotAColourText(text));
            status = 2;
            return;
        }
        if (format.Json) {
            QJsonObject object = CodeJson(*colour, format);
            // The input text lets each JSON line be matched to what was asked.
            object.insert(QStringLiteral("input"), text);
            Write(stdout, JsonLine(object));
        } else {
            Write(stdout, FormatCode(*colour, format).toUtf8() + '\n');
        }
    };
    for (const QString &argument : arguments.Positional()) {
        // Each "-" reads standard input to its end, at its own place among the other arguments.
        if (argument != u"-") {
            convert(argument);
            continue;
        }
        QTextStream in(stdin);
        in.setEncoding(QStringConverter::Utf8);
        QString line;
        while (in.readLineInto(&line)) {
            // Lines are trimmed and blank ones skipped, so stray spaces or empty lines cause no
            // error.
            const QString text = line.trimmed();
            if (text.isEmpty())
                continue;
            convert(text);
            std::fflush(stdout); // a script reading line by line gets each answer at once
        }
    }
    std::fflush(stdout);
    // status stays 0 only if every colour was read.
    return status;
}
