#pragma once
// The program's name, version and application id, and its command line: --help and --version
// print and end the program; Qt's own options (-platform, -display, -style and the like) are
// left for the application object; a subcommand named first runs and ends the program; anything
// else is a mistake. People read the help and the messages in the locale's language.

#include <QString>

// Sets the application name (the application id, which is also the X11 window class), version
// and desktop file name. Usable before any application object exists.
void SetApplicationIdentity();

// The catalogue speaks the locale's language until the settings name another, and the platform
// layer's messages go through it. Called first thing.
void SetUpTexts();

// The locale's language for the catalogue (no application object needed); English where the
// catalogue has no section for it.
void UseLocaleLanguage();

// What --version prints: the name and version, the copyright, the licence.
QString VersionText();

// Reads the command line without needing a display. Answers -1 when the program goes on;
// otherwise the exit status after printing: 0 for --help (to standard output) and --version, 2
// for an unknown option or an argument (one line on standard error), or the subcommand's own
// (app/cli/Subcommands.h).
int HandleCommandLine(int argc, char **argv);
