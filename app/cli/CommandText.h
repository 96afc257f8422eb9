#pragma once
// What the subcommands tell a person: in the language of the user's locale (a fresh settings
// file's choice, never the window's stored one), one line on standard error.

#include <QString>

// Makes the locale's language current in the catalogue (English where it has none).
void UseLocaleLanguage();

// "tintorel: <message>" and a line end on standard error.
void PrintError(const QString &message);
