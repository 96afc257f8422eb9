/*
 * Declares the program's own command line, sets the application's identity and text language, and
 * dispatches the command line. The program's line has --version plus Qt's options, which are
 * accepted so Parse does not reject them but are left unhandled here. HandleCommandLine runs a
 * subcommand when argv[1] names one; otherwise it parses by the Program declaration.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/CodeFormat.h"
#include "app/cli/Runner.h"
#include "app/cli/Subcommands.h"
#include "lang/AboutText.h"
#include "lang/GUILang.h"
#include "platform/AppId.h"
#include "platform/PlatformText.h"

#include <QGuiApplication>

#include <array>

namespace {

// How many notations the codes come in.
QString NotationCount()
{
    return QString::number(NotationNames().size());
}

// Qt's documented options of QGuiApplication, its X11 platform and QApplication. They are not
// shown in the help; the application object reads them.
constexpr const char *QtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "style",
    "stylesheet",      "qmljsdebugger",
};
constexpr const char *QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Built at compile time. Slot 0 is --version, then each Qt value option takes "VALUE" and each Qt
// flag is a switch. None of the Qt options has Help, so none is listed; 1 + 14 + 5 gives 20
// entries.
constexpr auto ProgramOptions = [] {
    std::array<TOption, 1 + std::size(QtValueOptions) + std::size(QtFlagOptions)> options{};
    options[0] = {
        .Long = "version", .Short = 'v', .Help = "Displays version information and exits."};
    size_t i = 1;
    for (const char *name : QtValueOptions)
        options[i++] = {.Long = name, .Value = "VALUE"};
    for (const char *name : QtFlagOptions)
        options[i++] = {.Long = name};
    return options;
}();

// Answers -1 when --version is absent, else prints the version text and answers 0.
int RunProgramOptions(const TArguments &arguments)
{
    if (!arguments.IsSet("version"))
        return -1;
    Print(stdout, VersionText());
    return 0;
}

// The empty Name marks the program's own line: Program() names just "tintorel", and Parse starts
// reading at argv[1].
constexpr TCommand Program = {
    .Name = "",
    .Summary = nullptr,
    .Description = "Tintorel, a colour picker: shows the colour under the mouse pointer as a code "
                   "in %1 notations and captures colours into a list with a global hotkey "
                   "(Alt+X by default).",
    .DescriptionArgument = &NotationCount,
    .Options = ProgramOptions,
    .Run = RunProgramOptions,
    .OneDashLongOptions = true,
};

} // namespace

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(TintorelAppId));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOREL_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(TintorelAppId));
}

void UseLocaleLanguage()
{
    // A language name the catalogue lacks falls back to English.
    const QString language = DefaultLanguageName(QLocale::system());
    Catalogue().SetLanguage(Catalogue().HasLanguage(language) ? language
                                                              : QStringLiteral("English"));
}

void SetUpTexts()
{
    // The platform layer's messages come through the catalogue too.
    SetPlatformTextLookup(&Translate);
    UseLocaleLanguage();
}

QString VersionText()
{
    return QStringLiteral("tintorel %1\n%2\n%3\nSPDX-License-Identifier: GPL-3.0-or-later\n")
        .arg(ProductVersionText(), CopyrightLine(), LicenceLine());
}

int HandleCommandLine(int argc, char **argv)
{
    // Only argv[1] can name a subcommand, compared exactly; with argc below 2 or no match, the
    // program's own line is parsed and the subcommand list is passed along.
    if (argc >= 2)
        for (const TCommand &command : Subcommands())
            if (qstrcmp(argv[1], command.Name) == 0)
                return RunCommand(command, argc, argv);
    return RunCommand(Program, argc, argv, Subcommands());
}
