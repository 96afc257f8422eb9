#pragma once
// Qt's own translations (qtbase_*.qm, Debian's qt6-translations-l10n) for the catalogue's
// language, so that the standard dialogs and buttons (file and colour dialogs, input boxes,
// message box buttons) speak the language the user chose for the program.

#include <QLocale>
#include <QString>

// The locale whose Qt translations fit a section of the catalogue; English for English and for
// a name the table lacks.
QLocale LanguageLocale(const QString &languageName);

// Installs Qt's translation for languageName in the running application, replacing the one
// installed before; none for English or when Qt has none for that language. Widgets get a
// LanguageChange event, and the standard buttons retranslate themselves. Answers whether a
// translation is installed now.
bool FollowLanguageInQtDialogs(const QString &languageName);
