// The line rules of the catalogue text, on small texts.
#include "lang/GUILang.h"

#include <gtest/gtest.h>

namespace {

QByteArray Text(const char *s)
{
    return QByteArray(s);
}

TEST(CatalogueLoader, KeyLinesAreSplitAtTheFirstEqualsSignAndTrimmed)
{
    TLanguage lang(Text("\xEF\xBB\xBF[One]\r\n"
                        " \tA =  x = y \t\r\n"
                        "no equals sign here  \r\n"
                        "; a comment = ignored\r\n"
                        "B=\x01value\x1F\r\n"));
    EXPECT_EQ(lang.KeysOf("One"), QStringList({"A", "", "B"}));
    EXPECT_EQ(lang.TextOf("One", "A"), "x = y");
    EXPECT_EQ(lang.TextOf("One", ""), "no equals sign here");
    EXPECT_EQ(lang.TextOf("One", "B"), "value");
    EXPECT_TRUE(lang.TextOf("One", "; a comment").isNull());
}

TEST(CatalogueLoader, LinesEndWithCrLfCrOrLfAndAFinalBreakAddsNoLine)
{
    TLanguage lang(Text("[One]\rA = 1\nB = 2\r\n[Two]\r\n\r\nC = 3\n"));
    EXPECT_EQ(lang.GetLanguageNames(), QStringList({"One", "Two"}));
    EXPECT_EQ(lang.KeysOf("One"), QStringList({"A", "B"}));
    // The empty line is a key line: the empty key with the empty text.
    EXPECT_EQ(lang.KeysOf("Two"), QStringList({"", "C"}));
    EXPECT_EQ(lang.TextOf("Two", ""), "");
}

TEST(CatalogueLoader, HeaderNameDropsFirstAndLastCharacterUnexamined)
{
    TLanguage lang(Text("[Klingon)\n[\n[ Spaced ]\n"));
    EXPECT_TRUE(lang.HasLanguage("Klingon"));
    EXPECT_TRUE(lang.HasLanguage(""));
    EXPECT_TRUE(lang.HasLanguage(" Spaced "));
}

TEST(CatalogueLoader, RejectsBrokenTexts)
{
    const char *const bad[] = {
        "[One]\nA = 1\n[One]\nB = 2\n", // repeated section
        "[One]\nA = 1\nA = 2\n",        // repeated key
        "[One]\nA = 1\n A\t= 2\n",      // the same key once trimmed
        "[One]\n\n\n",                  // two empty lines: the empty key twice
        "A = 1\n[One]\n",               // key line before the first header
        "\n[One]\n",                    // an empty line is a key line too
    };
    for (const char *text : bad)
        EXPECT_THROW(TLanguage lang(Text(text)), TLanguageError) << text;
    // Comments may come first; names and keys compare exactly, case included.
    EXPECT_NO_THROW(TLanguage lang(Text("; header\n[One]\nA = 1\na = 2\n[one]\n")));
}

TEST(CatalogueLoader, SetLanguageFailsWithTheNameAndKeepsTheCurrentOne)
{
    TLanguage lang(Text("[One]\nA = 1\n[Two]\nA = 2\n"));
    EXPECT_EQ(lang.CurrentLanguage(), "");
    try {
        lang.SetLanguage("Latin");
        FAIL() << "no error";
    } catch (const TLanguageError &e) {
        EXPECT_STREQ(e.what(), "No such language: Latin");
    }
    EXPECT_EQ(lang.CurrentLanguage(), "");
    lang.SetLanguage("Two");
    EXPECT_THROW(lang.SetLanguage("two"), TLanguageError);
    EXPECT_EQ(lang.CurrentLanguage(), "Two");
    EXPECT_EQ(lang.Translate("A"), "2");
    lang.SetLanguage("Two");
    EXPECT_EQ(lang.CurrentLanguage(), "Two");
}

} // namespace
