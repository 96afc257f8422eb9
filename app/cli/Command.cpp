/*
 * Implements TArguments. Parse walks argv once, after the command's name. Each dash-led word is
 * matched against the command's declared options, and each match is recorded through Set into
 * parallel lists of long names and values; every other word becomes a positional. The count of
 * positionals is then checked against each declaration's Min and Max. IsSet and Value only read
 * those lists, so they answer nothing useful until Parse has run.
 */
#include "app/cli/Command.h"

#include "lang/GUILang.h"

#include <QFile>

namespace {

// "-?" counts as help only on the program's own line (oneDash); on a subcommand's line only "help"
// and "h" do.
bool IsHelp(const QString &name, bool oneDash)
{
    return name == u"help" || name == u"h" || (oneDash && name == u"?");
}

} // namespace

TArguments::TArguments(const TCommand &command, int argc, char **argv)
    : FCommand(command), FArgc(argc), FArgv(argv)
{
}

QString TArguments::Program() const
{
    const QString name = QString::fromUtf8(FCommand.Name);
    // An empty Name is the program's own declaration, so its messages start with the bare program
    // name.
    return name.isEmpty() ? QStringLiteral("tintorel") : QStringLiteral("tintorel ") + name;
}

bool TArguments::IsSet(const char *longName) const
{
    return FSet.contains(QLatin1StringView(longName));
}

QString TArguments::Value(const char *longName) const
{
    // lastIndexOf makes a repeated option's later value win: "-n hex -n rgb" answers "rgb".
    const qsizetype i = FSet.lastIndexOf(QLatin1StringView(longName));
    return i < 0 ? QString() : FValues.at(i);
}

void TArguments::Set(const TOption &option, const QString &value)
{
    // FSet and FValues grow together, so an index in one is the same option in the other; a switch
    // records an empty value.
    FSet << QString::fromLatin1(option.Long);
    FValues << value;
}

bool TArguments::Parse(QString &error, bool &help)
{
    help = false;
    const auto find = [this](const QString &name) -> const TOption * {
        for (const TOption &option : FCommand.Options)
            if (name == QLatin1StringView(option.Long) ||
                (name.size() == 1 && option.Short != 0 && name.at(0) == QLatin1Char(option.Short)))
                return &option;
        return nullptr;
    };
    const auto unknown = [&error](const QString &name) {
        error = Translate(QStringLiteral("Unknown option '%1'.")).arg(name);
        return false;
    };
    const auto missingValue = [&error](const QString &written) {
        error = Translate(QStringLiteral("Missing value after '%1'.")).arg(written);
        return false;
    };
    const bool oneDash = FCommand.OneDashLongOptions;
    bool optionsEnd = false;
    // argv[0] is the program and, for a subcommand, argv[1] is its name, so reading starts after
    // them.
    const int first = *FCommand.Name ? 2 : 1;
    for (int i = first; i < FArgc; ++i) {
        const QString arg = QFile::decodeName(FArgv[i]);
        // A lone "-" is shorter than 2 and so is a positional, as is every word after "--".
        if (optionsEnd || arg.size() < 2 || !arg.startsWith(u'-')) {
            FPositional << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnd = true;
            continue;
        }
        // With OneDashLongOptions every single-dash word is read as a long name, so "-platform
        // xcb" works and bundled short switches do not.
        const bool longForm = arg.startsWith(u"--") || oneDash;
        if (longForm) {
            // --name, --name=value, --name value (and with one dash on the program's own line)
            const qsizetype dashes = arg.startsWith(u"--") ? 2 : 1;
            const qsizetype equals = arg.indexOf(u'=');
            // Example: "--notation=rgb" has equals 10, so name is mid(2, 8), "notation", and
            // written is left(10), "--notation".
            const QString name = arg.mid(dashes, equals < 0 ? -1 : equals - dashes);
            const QString written = arg.left(equals < 0 ? arg.size() : equals);
            const TOption *option = find(name);
            // A help word that matches no option falls through with option null: the next branch
            // rejects it if it carries "=value", else reports help.
            if (!option && !IsHelp(name, oneDash))
                return unknown(name);
            if (!option || !option->Value) {
                if (equals >= 0) {
                    error = Translate(QStringLiteral("Unexpected value after '%1'.")).arg(written);
                    return false;
                }
                if (!option) {
                    help = true;
                    return true;
                }
                Set(*option, QString());
                continue;
            }
            if (equals >= 0)
                Set(*option, arg.mid(equals + 1));
            else if (i + 1 < FArgc)
                Set(*option, QFile::decodeName(FArgv[++i]));
            else
                return missingValue(written);
            continue;
        }
        // -x, -xy (switches together), -nVALUE, -n VALUE
        for (qsizetype at = 1; at < arg.size(); ++at) {
            // Letters are taken one at a time: a switch goes on to the next letter, while the
            // first option with a value takes the rest of the word, or else the next argument, and
            // ends the word.
            const QString name = arg.mid(at, 1);
            const TOption *option = find(name);
            // A bare "h" means help only when no declared option claims that letter.
            if (!option && name == u"h") {
                help = true;
                return true;
            }
            if (!option)
                return unknown(name);
            if (!option->Value) {
                Set(*option, QString());
                continue;
            }
            // Example: in "-nrgb", at is 1, so the value is mid(2), "rgb".
            if (at + 1 < arg.size())
                Set(*option, arg.mid(at + 1));
            else if (i + 1 < FArgc)
                Set(*option, QFile::decodeName(FArgv[++i]));
            else
                return missingValue(QStringLiteral("-") + name);
            break;
        }
    }

    // The positional arguments against their declarations.
    QStringList needed;
    // most adds up each declaration's Max but stays -1, meaning no upper bound, once any Max is
    // -1; needed holds a name for every required slot. Example: COLOUR (Min 1, Max 1) and FILE
    // (Min 0, Max -1) give needed [COLOUR] and most -1.
    int most = 0;
    for (const TArgument &argument : FCommand.Arguments) {
        for (int n = 0; n < argument.Min; ++n)
            needed << QString::fromLatin1(argument.Name);
        most = most < 0 || argument.Max < 0 ? -1 : most + argument.Max;
    }
    // needed.at(FPositional.size()) is the first required argument not given: with two needed and
    // one given, it names the second.
    if (FPositional.size() < needed.size()) {
        error =
            Translate(QStringLiteral("Missing argument %1.")).arg(needed.at(FPositional.size()));
        return false;
    }
    // FPositional.at(most) is the first word beyond the allowed count.
    if (most >= 0 && FPositional.size() > most) {
        error = Translate(QStringLiteral("Unexpected argument '%1'.")).arg(FPositional.at(most));
        return false;
    }
    return true;
}
