/*
 * Installs Qt's own qtbase translation for the catalogue language chosen in the program, so Qt's
 * built-in dialogs follow that choice. LanguageLocale maps a section name to a locale through a
 * fixed table. FollowLanguageInQtDialogs loads and installs a translator for that locale. It keeps
 * the translator in a function-local static, so each call first removes the one installed before.
 */
#include "lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QLocale LanguageLocale(const QString &languageName)
{
    // Only the names listed here get a Qt translation. Others, such as Arabic or Thai, fall to US
    // English and so install none.
    static const struct
    {
        const char *Name, *Locale;
    } table[] = {
        {"Chinese (Simplified)", "zh_CN"},
        {"Chinese (Traditional)", "zh_TW"},
        {"Czech", "cs_CZ"},
        {"Danish", "da_DK"},
        {"Dutch", "nl_NL"},
        {"Finnish", "fi_FI"},
        {"French", "fr_FR"},
        {"German", "de_DE"},
        {"Greek", "el_GR"},
        {"Hungarian", "hu_HU"},
        {"Italian", "it_IT"},
        {"Japanese", "ja_JP"},
        {"Korean", "ko_KR"},
        {"Norwegian", "nb_NO"},
        {"Polish", "pl_PL"},
        {"Portuguese", "pt_BR"}, // the one Portuguese of Qt's translations
        {"Russian", "ru_RU"},
        {"Spanish", "es_ES"},
        {"Swedish", "sv_SE"},
    };
    for (const auto &entry : table) {
        if (languageName == QLatin1String(entry.Name))
            return QLocale(QString::fromLatin1(entry.Locale));
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

bool FollowLanguageInQtDialogs(const QString &languageName)
{
    // Owns the installed translator for the rest of the process. The application holds only a
    // pointer to it, which is why it is removed from the application before reset destroys it.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale locale = LanguageLocale(languageName);
    // The old translator is already gone at this point, so returning here leaves none installed.
    // Example: "Arabic" gives en_US and so false.
    if (locale.language() == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // Tries qtbase_de_DE, qtbase_de and so on, in the locale's order of UI languages.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Moving the unique_ptr keeps the same object, so the pointer just installed stays valid.
    installed = std::move(translator);
    return true;
}
