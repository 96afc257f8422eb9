#include "lang/AboutText.h"

#include "lang/GUILang.h"

QString CopyrightLine()
{
    return Translate(QStringLiteral("Copyright")) + QStringLiteral(" © 2026 Tintorel developers");
}

QString LicenceLine()
{
    return Translate(QStringLiteral("This program is free software under the GNU General Public "
                                    "License, version 3 or later."));
}

QString AboutText(const QString &version)
{
    return QStringLiteral("Tintorel\n") + Translate(QStringLiteral("Version")) +
           QStringLiteral(": ") + version + QStringLiteral("\n") + CopyrightLine() +
           QStringLiteral("\n") + LicenceLine();
}

QString ProductVersionText()
{
    // QStringLiteral accepts only a string literal, so TINTOREL_VERSION must expand to one.
    return QStringLiteral(TINTOREL_VERSION);
}
