#pragma once
// What every subcommand does with texts for people: the catalogue and Qt's own texts in the
// language of the user's locale, the "program subcommand" prefix of its messages, the help text
// and the one-line usage error.

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

// The locale's language for the catalogue (no application object needed); English where the
// catalogue has no section for it.
void UseLocaleLanguage();
// Sets the language (an application object exists) and answers "tintorel <subcommand>".
QString StartCommandLineTexts(const QString &subcommand);
// The parser's help text with the program named.
QString HelpText(const QCommandLineParser &parser, const QString &program);
// Prints "<program>: <message> Try '<program> --help'." on standard error; answers 2.
int UsageError(const QString &program, const QString &message);
// -h, --help with its translated description.
QCommandLineOption HelpOption();
// Parses the command's arguments (its subcommand's name left out). Answers -1 to go on, else the
// exit status: 0 once the help is printed (help given), 2 after a usage error.
int ParseSubcommandArguments(QCommandLineParser &parser, const QCommandLineOption &help,
                             const QString &program);
// Prints "<program>: "<text>" is not a colour." on standard error.
void NotAColour(const QString &program, const QString &text);
