#include "app/cli/CommandText.h"

#include "lang/GUILang.h"

#include <QLocale>

#include <cstdio>

// Sets the catalogue to the locale's language, falling back to English when SetLanguage throws
// TLanguageError, and writes one "tintorel: " line to standard error, flushed at once, in the
// local 8-bit encoding.
void UseLocaleLanguage()
{
    try {
        Catalogue().SetLanguage(DefaultLanguageName(QLocale::system()));
    } catch (const TLanguageError &) {
        Catalogue().SetLanguage(QStringLiteral("English"));
    }
}

void PrintError(const QString &message)
{
    const QByteArray line = QStringLiteral("tintorel: %1\n").arg(message).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
