/*
 * Gives the subcommands that parse with QCommandLineParser their texts for people.
 * StartCommandLineTexts sets the locale's language and builds the "program subcommand" prefix.
 * ParseSubcommandArguments parses without the subcommand's name, then prints the help or a usage
 * error. HelpText and UsageError both use that prefix, and errors go to standard error through
 * PrintError. The code reads QCoreApplication::arguments, so an application object must exist.
 */
#include "app/cli/CommandLineTexts.h"

#include "lang/GUILang.h"
#include "lang/QtTranslations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

void UseLocaleLanguage()
{
    const QString language = DefaultLanguageName(QLocale::system());
    Catalogue().SetLanguage(Catalogue().HasLanguage(language) ? language
                                                              : QStringLiteral("English"));
}

QString StartCommandLineTexts(const QString &subcommand)
{
    UseLocaleLanguage();
    // Qt's own dialogs follow the language the catalogue has just taken.
    FollowLanguageInQtDialogs(Catalogue().CurrentLanguage());
    const QStringList args = QCoreApplication::arguments();
    const QString program =
        args.isEmpty() ? QStringLiteral("tintorel") : QFileInfo(args.first()).fileName();
    return program + u' ' + subcommand;
}

int ParseSubcommandArguments(QCommandLineParser &parser, const QCommandLineOption &help,
                             const QString &program)
{
    QStringList args = QCoreApplication::arguments();
    // With argv[1] removed, the parser sees the program and then the subcommand's own arguments,
    // so the name is not read as a positional.
    args.removeAt(1); // the subcommand's name
    if (!parser.parse(args))
        return UsageError(program, parser.errorText());
    // Help is printed only after a successful parse, so "-h --bogus" is a usage error; -1 tells
    // the caller to go on.
    if (!parser.isSet(help))
        return -1;
    const QByteArray text = HelpText(parser, program).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
}

QString HelpText(const QCommandLineParser &parser, const QString &program)
{
    // Without the subcommand in the arguments the parser names only the program.
    QString text = parser.helpText();
    // The first line of the parser's help is the usage line. The first occurrence of argv[0]'s
    // file name there is replaced by the prefix, so "tintorel" becomes "tintorel convert".
    const qsizetype end = text.indexOf(u'\n');
    const QString first = text.left(end);
    const QString name = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    if (!name.isEmpty())
        text.replace(first.indexOf(name), name.size(), program);
    return text;
}

namespace {

void PrintError(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

int UsageError(const QString &program, const QString &message)
{
    // Example: program "tintorel convert" with message "Unknown option 'x'." prints "tintorel
    // convert: Unknown option 'x'. Try 'tintorel convert --help'." and a newline.
    const QString line =
        QStringLiteral("%1: %2 %3\n")
            .arg(program, message, Translate(QStringLiteral("Try '%1 --help'.")).arg(program));
    PrintError(line);
    return 2;
}

QCommandLineOption HelpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              Translate(QStringLiteral("Shows this help and exits.")));
}

void NotAColour(const QString &program, const QString &text)
{
    PrintError(QStringLiteral("%1: %2\n").arg(
        program, Translate(QStringLiteral("\"%1\" is not a colour.")).arg(text)));
}
