#pragma once
// The program's name, version, copyright and licence as the About box and `tintorel --version`
// show them, in the catalogue's language.

#include <QString>

// Translate("Copyright") + " © 2026 Tintorel developers".
QString CopyrightLine();
// The licence in one short sentence, translated.
QString LicenceLine();
// "Tintorel", Translate("Version") + ": " + version, the copyright line and the licence line, one
// per line.
QString AboutText(const QString &version);
// The version compiled into the program.
QString ProductVersionText();
