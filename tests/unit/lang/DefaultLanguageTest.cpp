// The default language for a locale.
#include "lang/GUILang.h"

#include <gtest/gtest.h>

namespace {

// Each locale maps to a language name by its language and, for Chinese, by region or script.
// Taiwan, Hong Kong, Macau and the traditional script give Traditional, while mainland China and
// Singapore give Simplified. Locales whose language has no match, the C locale among them, fall
// back to English.
TEST(DefaultLanguage, ByLocale)
{
    const struct
    {
        QLocale Locale;
        const char *Name;
    } cases[] = {
        {QLocale("de_DE"), "German"},
        {QLocale("de_AT"), "German"},
        {QLocale("en_US"), "English"},
        {QLocale("nb_NO"), "Norwegian"},
        {QLocale("nn_NO"), "Norwegian"},
        {QLocale("pt_BR"), "Portuguese"},
        {QLocale("ja_JP"), "Japanese"},
        {QLocale("sv_FI"), "Swedish"},
        {QLocale("zh_TW"), "Chinese (Traditional)"},
        {QLocale("zh_HK"), "Chinese (Traditional)"},
        {QLocale("zh_MO"), "Chinese (Traditional)"},
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::China),
         "Chinese (Traditional)"},
        {QLocale("zh_CN"), "Chinese (Simplified)"},
        {QLocale("zh_SG"), "Chinese (Simplified)"},
        // Languages of the table without a section, and languages outside the table.
        {QLocale("th_TH"), "English"},
        {QLocale("tr_TR"), "English"},
        {QLocale("af_ZA"), "English"},
        {QLocale("et_EE"), "English"},
        {QLocale::c(), "English"},
    };
    // The locale's name goes with any failure, so a mismatch shows which case broke.
    for (const auto &c : cases)
        EXPECT_EQ(DefaultLanguageName(c.Locale), c.Name) << c.Locale.name().toStdString();
}

} // namespace
