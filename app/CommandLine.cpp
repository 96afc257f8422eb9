#include "app/CommandLine.h"

#include "app/cli/Subcommands.h"
#include "platform/AppId.h"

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
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(TintorelAppId));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOREL_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(TintorelAppId));
}

int HandleCommandLine(int argc, char **argv)
{
    if (argc >= 2) {
        for (const TSubcommand &command : Subcommands())
            if (qstrcmp(argv[1], command.Name) == 0)
                return command.Run(argc, argv);
    }
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString program =
        args.isEmpty() ? QStringLiteral("tintorel") : QFileInfo(args.first()).fileName();

    QCommandLineParser parser;
    // Qt's options have one dash and long names ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Tintorel, a colour picker: shows the colour under the mouse pointer as a "
                       "code in twelve notations\nand captures colours into a list with a global "
                       "hotkey (Alt+X by default)."));
    // Not addHelpOption: its --help-all would promise Qt's options, which only the application
    // object knows.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    for (const char *name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    auto fail = [&](const QString &message) {
        Print(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(program, message));
        return 2;
    };
    if (!parser.parse(args))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        QString text = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        if (!Subcommands().empty()) {
            text += QStringLiteral("\nCommands:\n");
            for (const TSubcommand &command : Subcommands())
                text += QStringLiteral("  %1 %2 %3\n")
                            .arg(program, QString::fromUtf8(command.Name),
                                 QString::fromUtf8(command.Usage));
        }
        Print(stdout, text);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    return -1;
}
