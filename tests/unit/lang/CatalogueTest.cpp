// The shipped catalogue: its shape, its English section and the lookups the windows rely on.
#include "lang/GUILang.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

const QStringList &Names()
{
    // Held in a static, so the names are read once and shared by the tests that follow.
    static const QStringList names = Catalogue().GetLanguageNames();
    return names;
}

// The keys in file order, without the empty key of the blank line that ends a section.
QStringList Keys(const QString &name)
{
    // The last section ends the file with no blank line, so only it lacks the empty key; see the
    // 53 and 54 counts below.
    QStringList keys = Catalogue().KeysOf(name);
    if (!keys.isEmpty() && keys.last().isEmpty())
        keys.removeLast();
    return keys;
}

TEST(Catalogue, FileIsUtf8WithBomAndCrLfLines)
{
    // TINTOREL_SOURCE_DIR must point at the source tree; the file there must be byte-identical to
    // the text built into the program.
    QFile file(qEnvironmentVariable("TINTOREL_SOURCE_DIR") + "/lang/languages.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, TLanguage::EmbeddedText());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[English]\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    // With every '\n' preceded by '\r' and every '\r' followed by '\n', the two counts match CRLF
    // exactly.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The text is decoded only to see whether the decoder flags invalid UTF-8.
    const QString text = decoder(bytes);
    EXPECT_FALSE(decoder.hasError());
}

TEST(Catalogue, TwentyLanguagesInAlphabeticalOrder)
{
    const QStringList expected = {"Chinese (Simplified)",
                                  "Chinese (Traditional)",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hungarian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Russian",
                                  "Spanish",
                                  "Swedish"};
    EXPECT_EQ(Names(), expected);
}

TEST(Catalogue, EverySectionHasTheSame53KeysInOrderAndOneBlankLineBetween)
{
    const QStringList english = Keys("English");
    ASSERT_EQ(english.size(), 53);
    EXPECT_EQ(english.at(36), "Copyright");
    // The tests below refer to these entries by position, so inserting a key would shift them.
    EXPECT_EQ(english.at(51), PartnerLinkKey);
    EXPECT_EQ(english.at(41), "The hotkey %s is already assigned to another application. Please "
                              "specify a different hotkey using the Options menu item.");
    for (const QString &name : Names()) {
        EXPECT_EQ(Keys(name), english) << name.toStdString();
        const bool last = name == "Swedish";
        EXPECT_EQ(Catalogue().KeysOf(name).size(), last ? 53 : 54) << name.toStdString();
        for (const QString &key : english) {
            const QString text = Catalogue().TextOf(name, key);
            EXPECT_FALSE(text.isEmpty()) << name.toStdString() << ": " << key.toStdString();
            // Translate removes a trailing "..." and adds it back, so no stored text may end with
            // one.
            EXPECT_FALSE(text.endsWith("...")) << name.toStdString() << ": " << key.toStdString();
        }
    }
}

TEST(Catalogue, EnglishDiffersFromItsKeysInSixTexts)
{
    QStringList differing;
    // Only English texts are compared with their keys; the keys keep the older wording or spelling
    // that the six texts below change.
    for (const QString &key : Keys("English"))
        if (Catalogue().TextOf("English", key) != key)
            differing << key + " = " + Catalogue().TextOf("English", key);
    const QStringList expected = {
        "Current Color = Selected Colour",
        "Complement = Complementary",
        "Home Page = Home page",
        "RGB Color Wheel = RGB Colour Wheel",
        "RYB Color Wheel = RYB Colour Wheel",
        "The hotkey %s is already assigned to another application. Please specify a different "
        "hotkey using the Options menu item. = The hotkey %s is already assigned to another "
        "application. Please specify a different hotkey using the Options menu."};
    EXPECT_EQ(differing, expected);
}

TEST(Catalogue, ConflictMessageHoldsOnePlaceholderInEveryLanguage)
{
    const QString key = Keys("English").at(41);
    for (const QString &name : Names()) {
        const QString text = Catalogue().TextOf(name, key);
        EXPECT_EQ(text.count("%s"), 1) << name.toStdString();
        // The one '%' in the text is the one in "%s", so the single substituted value has exactly
        // one place.
        EXPECT_EQ(text.count('%'), 1) << name.toStdString();
    }
}

TEST(Catalogue, OtherLanguagesAreTranslationsNotCopies)
{
    const QStringList keys = Keys("English");
    for (const QString &name : Names()) {
        if (name == "English")
            continue;
        int same = 0;
        QSet<QString> texts;
        for (const QString &key : keys) {
            const QString text = Catalogue().TextOf(name, key);
            same += text == Catalogue().TextOf("English", key);
            texts.insert(text);
        }
        // "OK", "Zoom", "Version", "Text" and the like may stand as they are.
        EXPECT_LE(same, 6) << name.toStdString();
        // Every text differs from the other texts of its language, so a text leads back to one key
        // only, which the following test relies on.
        EXPECT_EQ(texts.size(), keys.size()) << name.toStdString() << ": a text serves two keys";
    }
}

// Any language's text leads back to its own key, so every text translates to the current
// language's text of that key, whatever language it came from.
TEST(Catalogue, EveryTextTranslatesIntoEveryLanguage)
{
    // A separate instance, so changing its language leaves the process-wide Catalogue alone.
    TLanguage lang(TLanguage::EmbeddedText());
    const QStringList keys = Keys("English");
    for (const QString &to : Names()) {
        lang.SetLanguage(to);
        for (const QString &key : keys) {
            const QString expected = lang.TextOf(to, key);
            EXPECT_EQ(lang.Translate(key), expected) << to.toStdString();
            for (const QString &from : Names())
                EXPECT_EQ(lang.Translate(lang.TextOf(from, key)), expected)
                    << from.toStdString() << " -> " << to.toStdString() << ": "
                    << key.toStdString();
        }
    }
}

TEST(Catalogue, TranslateEdgeCases)
{
    TLanguage lang(TLanguage::EmbeddedText());
    lang.SetLanguage("German");
    // "Save As..." loses its dots, is translated, and gets them back; a text already in the
    // current language comes back unchanged.
    EXPECT_EQ(lang.Translate("Save As..."), "Speichern unter...");
    EXPECT_EQ(lang.Translate("Speichern unter..."), "Speichern unter...");
    lang.SetLanguage("English");
    EXPECT_EQ(lang.Translate("Current Color"), "Selected Colour");
    EXPECT_TRUE(lang.Translate(Keys("English").at(41)).endsWith("using the Options menu."));
    // Text in another language leads back to its key, whose English text here equals the key.
    EXPECT_EQ(lang.Translate("Speichern unter"), "Save As");
    EXPECT_EQ(lang.Translate("Selected Colour"), "Selected Colour");
    // Unknown text, with or without dots, and the empty string are returned as they are.
    EXPECT_EQ(lang.Translate("Not in any section"), "Not in any section");
    EXPECT_EQ(lang.Translate("Not in any section..."), "Not in any section...");
    EXPECT_EQ(lang.Translate("..."), "...");
    EXPECT_EQ(lang.Translate(""), "");
    lang.SetLanguage("Japanese");
    EXPECT_EQ(lang.Translate("Open..."), QString::fromUtf8("開く..."));
}

// The further texts of lang/texts/: every file names every language, each with the same keys
// as its English section, none empty, and none a key of the first file.
TEST(Catalogue, EveryFurtherTextHasEveryLanguage)
{
    const QList<QByteArray> texts = TLanguage::EmbeddedExtraTexts();
    ASSERT_FALSE(texts.isEmpty());
    const QStringList seedKeyList = Keys("English"); // one list: both iterators into it
    const QSet<QString> seedKeys(seedKeyList.cbegin(), seedKeyList.cend());
    for (const QByteArray &text : texts) {
        const TLanguage file(text);
        // The second line among the first 80 bytes labels the file in failure messages.
        const QString head = QString::fromUtf8(text.left(80)).section(u'\n', 1, 1);
        EXPECT_EQ(file.GetLanguageNames(), Names()) << head.toStdString();
        QStringList english = file.KeysOf("English");
        english.removeAll(QString());
        for (const QString &name : Names()) {
            QStringList keys = file.KeysOf(name);
            keys.removeAll(QString());
            EXPECT_EQ(keys, english) << name.toStdString() << " in the file of " << head.toStdString();
            for (const QString &key : english) {
                EXPECT_FALSE(file.TextOf(name, key).isEmpty())
                    << name.toStdString() << ": " << key.toStdString();
                EXPECT_FALSE(seedKeys.contains(key)) << key.toStdString();
                // A placeholder such as %1 survives the translation.
                for (int n = 1; n <= 9; ++n) {
                    // QStringLiteral("%%1").arg(n) gives "%1" to "%9", and each text must hold as
                    // many of each as its key.
                    const QString mark = QStringLiteral("%%1").arg(n);
                    EXPECT_EQ(file.TextOf(name, key).count(mark), key.count(mark))
                        << name.toStdString() << ": " << key.toStdString();
                }
            }
        }
        for (const QString &key : english)
            EXPECT_EQ(Catalogue().ExtraKeysOf("German").count(key), 1) << key.toStdString();
    }
}

TEST(Catalogue, AddTextRefusesUnknownLanguagesAndRepeatedKeysWhole)
{
    TLanguage lang(TLanguage::EmbeddedText());
    // The unknown section refuses the whole text, so the English "New" before it is not kept
    // either.
    EXPECT_THROW(lang.AddText("[English]\r\nNew = New\r\n[Klingon]\r\nNew = Qu'\r\n"),
                 TLanguageError);
    // "Cancel" already exists in the catalogue, so this text is refused whole and "New" is not
    // added.
    EXPECT_THROW(lang.AddText("[German]\r\nNew = Neu\r\nCancel = Abbrechen\r\n"), TLanguageError);
    EXPECT_TRUE(lang.ExtraKeysOf("English").isEmpty());
    EXPECT_TRUE(lang.ExtraKeysOf("German").isEmpty());
    lang.AddText("[English]\r\nNew = New\r\n\r\n[German]\r\nNew = Neu\r\n");
    lang.SetLanguage("German");
    EXPECT_EQ(lang.Translate("New"), "Neu");
    EXPECT_EQ(lang.Translate("New..."), "Neu...");
    lang.SetLanguage("English");
    EXPECT_EQ(lang.Translate("Neu"), "New");
    // KeysOf keeps its 54 entries, because the added key is listed by ExtraKeysOf only.
    EXPECT_EQ(lang.KeysOf("German").size(), 54);
    EXPECT_EQ(lang.ExtraKeysOf("German"), QStringList{"New"});
}

TEST(Catalogue, ProcessWideInstance)
{
    // Catalogue hands out one shared object, and the free Translate uses it.
    EXPECT_EQ(&Catalogue(), &Catalogue());
    Catalogue().SetLanguage("French");
    EXPECT_EQ(Translate("Cancel"), "Annuler");
    // A refused language leaves the current language as it was.
    EXPECT_THROW(Catalogue().SetLanguage("Klingon"), TLanguageError);
    EXPECT_EQ(Catalogue().CurrentLanguage(), "French");
    // English is restored because the instance outlives this test and is shared with the others.
    Catalogue().SetLanguage("English");
}

} // namespace
