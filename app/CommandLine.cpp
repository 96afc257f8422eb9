/*
 * Decides, before any window exists, whether the command line is handled here or the program
 * starts normally. A subcommand named by the first argument runs on its own. Otherwise
 * QCommandLineParser reads help and version, plus the options Qt itself understands, which are
 * registered only so that the parser accepts them. HandleCommandLine returns the exit code: 0
 * after help or version, 2 after a mistake reported on stderr, and -1 when the GUI should start.
 * Every user-facing sentence goes through Translate, so it appears in whatever language the
 * catalogue holds at that moment.
 */
#include "app/CommandLine.h"

#include "app/cli/CommandLineTexts.h"
#include "app/cli/Subcommands.h"
#include "gui/GUIAbout.h"
#include "lang/GUILang.h"
#include "platform/AppId.h"
#include "platform/PlatformText.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's documented options of QGuiApplication, its X11 platform and QApplication. They are not
// shown in the help; the application object reads them.
const char *const QtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "style",
    "stylesheet",      "qmljsdebugger",
};
// Flags take no value, while each name above is registered with a value name and so consumes the
// argument after it, as in "-platform xcb".
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void Print(FILE *stream, const QString &text)
{
    // Local 8-bit is the terminal's encoding; the flush puts the text out at once, so output to
    // stdout and stderr keeps its order when both reach one terminal.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The words of text in lines of at most width characters, each after indent; a word longer than
// a line (or a text without spaces, as Chinese and Japanese are written) keeps a line to itself.
QString Wrapped(const QString &text, int indent, int width)
{
    const QString margin(indent, QLatin1Char(' '));
    QString result, line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word moves to a new line when the margin, the line, a space and the word would pass
        // width: with indent 2 and width 10, line "ab cd" and word "efg" give 2+5+1+3 = 11, so "
        // ab cd" is emitted first. An empty line never breaks, which is how an overlong word gets
        // a line of its own.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            result += margin + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        result += margin + line + QLatin1Char('\n');
    return result;
}

QString HelpText(const QString &program)
{
    QString text = Translate(QStringLiteral("Usage: %1 [options]")).arg(program) +
                   QLatin1Char('\n') +
                   Wrapped(Translate(QStringLiteral(
                               "Tintorel, a colour picker: shows the colour under the mouse "
                               "pointer as a code in twelve notations and captures colours into a "
                               "list with a global hotkey (Alt+X by default).")),
                           0, 79) +
                   QLatin1Char('\n') + Translate(QStringLiteral("Options:")) + QLatin1Char('\n');
    const std::pair<const char *, const char *> options[] = {
        {"-h, --help", "Displays this help and exits."},
        {"-v, --version", "Displays version information and exits."},
    };
    // Field width -17 left-aligns the option names, so after the two leading spaces every
    // description starts in column 20.
    for (const auto &[names, description] : options)
        text += QStringLiteral("  %1").arg(QString::fromLatin1(names), -17) +
                Translate(QString::fromLatin1(description)) + QLatin1Char('\n');
    // The Commands section appears only when subcommands exist; their names and usage lines are
    // printed untranslated.
    if (!Subcommands().empty()) {
        text += QLatin1Char('\n') + Translate(QStringLiteral("Commands:")) + QLatin1Char('\n');
        for (const TSubcommand &command : Subcommands())
            text += QStringLiteral("  %1 %2 %3\n")
                        .arg(program, QString::fromUtf8(command.Name),
                             QString::fromUtf8(command.Usage));
    }
    return text;
}

// Qt's parser explains a mistake in English; the same sentence from the catalogue.
QString ParserError(const QCommandLineParser &parser)
{
    // Unknown options are read from the parser itself rather than from its English text.
    if (!parser.unknownOptionNames().isEmpty())
        return Translate(QStringLiteral("Unknown option '%1'."))
            .arg(parser.unknownOptionNames().constFirst());
    const QString error = parser.errorText();
    for (const char *key : {"Missing value after '%1'.", "Unexpected value after '%1'."}) {
        const QString english = QString::fromLatin1(key);
        // The catalogue key is split at %1, and Qt's English error is tested against both halves:
        // "Missing value after '-display'." gives before "Missing value after '", after "'." and
        // the option "-display" in between. The size check keeps the halves from overlapping on a
        // short text.
        const QString before = english.section(QStringLiteral("%1"), 0, 0);
        const QString after = english.section(QStringLiteral("%1"), 1);
        if (error.startsWith(before) && error.endsWith(after) &&
            error.size() >= before.size() + after.size())
            return Translate(english).arg(
                error.mid(before.size(), error.size() - before.size() - after.size()));
    }
    // Any other error stays in Qt's English.
    return error;
}

} // namespace

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(TintorelAppId));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOREL_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(TintorelAppId));
}

void SetUpTexts()
{
    // The platform layer's messages come through the catalogue too.
    SetPlatformTextLookup(&Translate);
    UseLocaleLanguage();
}

QString VersionText(const QString &program)
{
    return QStringLiteral("%1 %2\n%3\n%4\nSPDX-License-Identifier: GPL-3.0-or-later\n")
        .arg(program, QCoreApplication::applicationVersion(), CopyrightLine(), LicenceLine());
}

int HandleCommandLine(int argc, char **argv)
{
    // Subcommands are matched before parsing, so their own arguments never meet this parser's
    // rules.
    if (argc >= 2) {
        for (const TSubcommand &command : Subcommands())
            if (qstrcmp(argv[1], command.Name) == 0)
                return command.Run(argc, argv);
    }
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The program name in messages is argv[0] without its directory, or "tintorel" when argc is 0.
    const QString program =
        args.isEmpty() ? QStringLiteral("tintorel") : QFileInfo(args.first()).fileName();

    QCommandLineParser parser;
    // Qt's options have one dash and long names ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    parser.addOption(help);
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(version);
    for (const char *name : QtValueOptions)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // Every usage error prints "program: message Try 'program --help'." and exits with 2.
    auto fail = [&](const QString &message) {
        Print(stderr, QStringLiteral("%1: %2 %3\n")
                          .arg(program, message,
                               Translate(QStringLiteral("Try '%1 --help'.")).arg(program)));
        return 2;
    };
    if (!parser.parse(args))
        return fail(ParserError(parser));
    if (parser.isSet(help)) {
        Print(stdout, HelpText(program));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText(program));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(Translate(QStringLiteral("Unexpected argument '%1'."))
                        .arg(parser.positionalArguments().first()));
    // -1 tells the caller that nothing was handled here and the program should start.
    return -1;
}
