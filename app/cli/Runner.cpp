/*
 * Builds the command line's help text and runs one command by its declaration. RunCommand first
 * gives the command's Before hook the raw arguments, then parses them, answers a parse error with
 * UsageError (exit 2) and --help with HelpText on standard output (exit 0), and otherwise calls
 * the command's Run. HelpText joins a usage line from Synopsis, the wrapped description, and Table
 * blocks for options, arguments, subcommands and exit statuses. Wrapped and Table lay text out
 * within LineWidth columns, except where one word is longer than a line.
 */
#include "app/cli/Runner.h"

#include "lang/GUILang.h"

namespace {

// A line passes this width only when a single word, or the first prefix with its first word, is
// longer.
constexpr int LineWidth = 79;

// The words of text in lines of at most width characters, the first after first, the others
// after indent spaces; a word longer than a line (or a text without spaces, as Chinese and
// Japanese are written) keeps a line to itself.
QString Wrapped(const QString &first, const QString &text, int indent)
{
    const QString margin(indent, QLatin1Char(' '));
    QString result, line = first;
    // True while the line holds only its prefix, so the next word is always put on it even if it
    // overflows; this is how a text without spaces keeps one line.
    bool empty = true;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!empty && line.size() + 1 + word.size() > LineWidth) {
            result += line + QLatin1Char('\n');
            line = margin;
            empty = true;
        }
        line += (empty ? QString() : QStringLiteral(" ")) + word;
        empty = false;
    }
    return result + line + QLatin1Char('\n');
}

// Rows of a name and its help: the help column starts after the longest name (at most 30).
QString Table(const QList<std::pair<QString, QString>> &rows)
{
    qsizetype column = 0;
    for (const auto &[name, help] : rows)
        column = std::max(column, name.size());
    // Four columns of gap after the longest name, capped at 30: a longest name of 10 characters
    // gives column 14, one of 40 gives 30.
    column = std::min<qsizetype>(column + 4, 30);
    QString text;
    for (const auto &[name, help] : rows) {
        QString head = QStringLiteral("  ") + name;
        // The help needs at least two spaces after its name; otherwise the name takes a line of
        // its own and the help starts under the column. With column 30, a head of 29 characters
        // (29 + 2 > 30) is put alone.
        if (head.size() + 2 > column) {
            text += head + QLatin1Char('\n');
            head.clear();
        }
        // leftJustified pads the head to column with spaces, so an emptied head becomes the
        // indent.
        text += Wrapped(head.leftJustified(column), help, int(column));
    }
    return text;
}

// Translates key, then fills its %1 from argument when one is given, as the palette options' lists
// are.
QString Translated(const char *key, QString (*argument)())
{
    const QString text = Translate(QString::fromUtf8(key));
    return argument ? text.arg(argument()) : text;
}

QString Synopsis(const TCommand &command)
{
    QString text;
    for (const TArgument &argument : command.Arguments) {
        const QString name =
            QString::fromLatin1(argument.Name) +
            (argument.Max < 0 || argument.Max > 1 ? QStringLiteral("...") : QString());
        text += u' ' + (argument.Min == 0 ? QStringLiteral("[%1]").arg(name) : name);
    }
    return text;
}

} // namespace

void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void PrintLine(FILE *stream, const QString &text)
{
    Print(stream, text + QLatin1Char('\n'));
}

void ErrorLine(const TArguments &arguments, const QString &message)
{
    PrintLine(stderr, QStringLiteral("%1: %2").arg(arguments.Program(), message));
}

int UsageError(const TArguments &arguments, const QString &message)
{
    ErrorLine(arguments,
              message + u' ' +
                  Translate(QStringLiteral("Try '%1 --help'.")).arg(arguments.Program()));
    return 2;
}

QString NotAColourText(const QString &text)
{
    return Translate(QStringLiteral("'%1' is not a colour.")).arg(text);
}

QString HelpText(const TCommand &command, std::span<const TCommand> subcommands)
{
    // Made with no arguments only for the program's name in the usage line.
    const TArguments named(command, 0, nullptr);
    QString text = Translate(QStringLiteral("Usage: %1 [options]")).arg(named.Program()) +
                   Synopsis(command) + QLatin1Char('\n');
    // Each part after the usage line is set off by an empty line.
    const auto part = [&text](const char *title, const QString &body) {
        text += QLatin1Char('\n') + Translate(QString::fromUtf8(title)) + QLatin1Char('\n') + body;
    };
    text += Wrapped(QString(),
                    Translated(command.Description ? command.Description : command.Summary,
                               command.DescriptionArgument),
                    0);

    // --help comes first in every command's options.
    QList<std::pair<QString, QString>> options{
        {QStringLiteral("-h, --help"), Translate(QStringLiteral("Shows this help and exits."))}};
    for (const TOption &option : command.Options) {
        // An option without Help, such as the hidden option of pick, is left out of the help.
        if (!option.Help)
            continue;
        QString name = option.Short ? QStringLiteral("-%1, ").arg(QLatin1Char(option.Short))
                                    : QStringLiteral("    ");
        name += QStringLiteral("--") + QString::fromLatin1(option.Long);
        if (option.Value)
            name += u' ' + QString::fromLatin1(option.Value);
        options.append({name, Translated(option.Help, option.HelpArgument)});
    }
    part("Options:", Table(options));

    if (!command.Arguments.empty()) {
        QList<std::pair<QString, QString>> rows;
        for (const TArgument &argument : command.Arguments)
            rows.append({QString::fromLatin1(argument.Name),
                         Translated(argument.Help, argument.HelpArgument)});
        part("Arguments:", Table(rows));
    }
    if (!subcommands.empty()) {
        QList<std::pair<QString, QString>> rows;
        for (const TCommand &subcommand : subcommands)
            rows.append({QString::fromLatin1(subcommand.Name),
                         Translate(QString::fromUtf8(subcommand.Summary))});
        part("Commands:", Table(rows));
    }
    if (!command.Examples.empty()) {
        QString examples;
        for (const char *example : command.Examples)
            examples += QStringLiteral("  ") + QString::fromUtf8(example) + QLatin1Char('\n');
        part("Examples:", examples);
    }
    if (!command.ExitStatuses.empty()) {
        QList<std::pair<QString, QString>> rows;
        for (const TExitStatus &status : command.ExitStatuses)
            rows.append(
                {QString::number(status.Status), Translate(QString::fromUtf8(status.Help))});
        part("Exit status:", Table(rows));
    }
    return text;
}

int RunCommand(const TCommand &command, int argc, char **argv,
               std::span<const TCommand> subcommands)
{
    // Before sees argv before parsing, so that a mode started with arguments outside the
    // declaration can run; a status of 0 or more ends here, -1 goes on.
    if (command.Before)
        if (const int status = command.Before(argc, argv); status >= 0)
            return status;
    TArguments arguments(command, argc, argv);
    QString error;
    bool help = false;
    // A parse error is reported even when --help was also given.
    if (!arguments.Parse(error, help))
        return UsageError(arguments, error);
    if (help) {
        Print(stdout, HelpText(command, subcommands));
        return 0;
    }
    return command.Run(arguments);
}
