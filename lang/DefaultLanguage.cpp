// The language name for the user's locale, by the locale's language.
#include "lang/GUILang.h"

namespace {

// Decides between the two Chinese tables. A script the locale names wins. With neither Traditional
// nor Simplified script, only Taiwan, Hong Kong and Macao count as Traditional; every other
// territory, mainland China included, counts as Simplified.
bool IsTraditionalChinese(const QLocale &locale)
{
    // A script the locale names decides; without one, the territories that write Traditional.
    switch (locale.script()) {
    case QLocale::TraditionalChineseScript:
        return true;
    case QLocale::SimplifiedChineseScript:
        return false;
    default:
        break;
    }
    switch (locale.territory()) {
    case QLocale::Taiwan:
    case QLocale::HongKong:
    case QLocale::Macao:
        return true;
    default:
        return false;
    }
}

// Maps the locale's language to a section name without looking at the catalogue, so a name
// returned here may have no section. Any language not listed, English itself included, becomes
// "English".
QString TableName(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Arabic:
        return QStringLiteral("Arabic");
    case QLocale::Bulgarian:
        return QStringLiteral("Bulgarian");
    case QLocale::Catalan:
        return QStringLiteral("Catalan");
    case QLocale::Chinese:
        // Example: zh_HK without a script gives "Chinese (Traditional)", and zh_CN gives "Chinese
        // (Simplified)".
        return IsTraditionalChinese(locale) ? QStringLiteral("Chinese (Traditional)")
                                            : QStringLiteral("Chinese (Simplified)");
    case QLocale::Czech:
        return QStringLiteral("Czech");
    case QLocale::Danish:
        return QStringLiteral("Danish");
    case QLocale::German:
        return QStringLiteral("German");
    case QLocale::Greek:
        return QStringLiteral("Greek");
    case QLocale::Spanish:
        return QStringLiteral("Spanish");
    case QLocale::Finnish:
        return QStringLiteral("Finnish");
    case QLocale::French:
        return QStringLiteral("French");
    case QLocale::Hungarian:
        return QStringLiteral("Hungarian");
    case QLocale::Italian:
        return QStringLiteral("Italian");
    case QLocale::Japanese:
        return QStringLiteral("Japanese");
    case QLocale::Korean:
        return QStringLiteral("Korean");
    case QLocale::Dutch:
        return QStringLiteral("Dutch");
    // Both written forms of Norwegian share one section.
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return QStringLiteral("Norwegian");
    case QLocale::Polish:
        return QStringLiteral("Polish");
    case QLocale::Portuguese:
        return QStringLiteral("Portuguese");
    case QLocale::Romanian:
        return QStringLiteral("Romanian");
    case QLocale::Russian:
        return QStringLiteral("Russian");
    case QLocale::Croatian:
        return QStringLiteral("Croatian");
    case QLocale::Slovak:
        return QStringLiteral("Slovak");
    case QLocale::Swedish:
        return QStringLiteral("Swedish");
    case QLocale::Thai:
        return QStringLiteral("Thai");
    case QLocale::Turkish:
        return QStringLiteral("Turkish");
    case QLocale::Ukrainian:
        return QStringLiteral("Ukrainian");
    case QLocale::Slovenian:
        return QStringLiteral("Slovenian");
    case QLocale::Afrikaans:
        return QStringLiteral("Afrikaans");
    default:
        return QStringLiteral("English");
    }
}

} // namespace

// HasLanguage only checks that a section exists and reads none of its keys, but calling
// Catalogue() here builds the process-wide catalogue on its first use. Example: a Thai locale
// gives "Thai", which is kept only when the catalogue has a "Thai" section; otherwise the result
// is "English".
QString DefaultLanguageName(const QLocale &locale)
{
    const QString name = TableName(locale);
    return Catalogue().HasLanguage(name) ? name : QStringLiteral("English");
}
