// The INI file: what it keeps, how it reads values, how it saves.
#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reading and writing back keeps comments, odd lines, blank lines and unknown sections where they
// were. The byte-order mark and CRLF endings are dropped, and spaces around '=' are removed. Only
// the first '=' splits a line, so Custom keeps the value x=y.
TEST(IniFile, KeepsUnknownSectionsKeysAndLinesInOrder)
{
    TIniFile ini;
    ini.FromText("\xEF\xBB\xBF; made by hand\r\n"
                 "[Other]\r\n"
                 "Colour = blue\r\n"
                 "odd line\r\n"
                 "\r\n"
                 "[Main]\r\n"
                 "Custom=x=y\r\n"
                 "Separator=59\r\n"
                 "# note\r\n"
                 "\r\n"
                 "[Last]\n"
                 "z=2");
    // Separator is overwritten in place. AutoCopy is new, so it goes right after Main's last key,
    // ahead of the comment and blank line. Section New is appended at the end of the file.
    ini.WriteInteger("Main", "Separator", 44);
    ini.WriteBool("Main", "AutoCopy", true);
    ini.WriteString("New", "Key", "value");
    // The last line, z=2, had no newline and gets one on output.
    EXPECT_EQ(ini.ToText(), QByteArray("; made by hand\n"
                                       "[Other]\n"
                                       "Colour=blue\n"
                                       "odd line\n"
                                       "\n"
                                       "[Main]\n"
                                       "Custom=x=y\n"
                                       "Separator=44\n"
                                       "AutoCopy=1\n"
                                       "# note\n"
                                       "\n"
                                       "[Last]\n"
                                       "z=2\n"
                                       "[New]\n"
                                       "Key=value\n"));
}

// Section and key names match without regard to case, and values are trimmed before they are
// parsed.
TEST(IniFile, ReadsValuesByTheirTypes)
{
    TIniFile ini;
    ini.FromText("[main]\n"
                 "separator = 59 \n"
                 "Neg=-12\n"
                 "Word=abc\n"
                 "Half=12abc\n"
                 "Huge=99999999999\n"
                 "Empty=\n"
                 "True=true\n"
                 "Ten=10\n"
                 "Text= two words \n"
                 "Neg=5\n");
    EXPECT_TRUE(ini.HasKey("MAIN", "SEPARATOR"));
    EXPECT_FALSE(ini.HasKey("Main", "Missing"));
    EXPECT_FALSE(ini.HasKey("Other", "Neg"));
    EXPECT_EQ(ini.ReadInteger("Main", "Separator", 0), 59);
    EXPECT_EQ(ini.ReadInteger("Main", "Neg", 0), -12); // the first of repeated keys
    // ReadInteger falls back to the default for text, a partly numeric value, a number too large
    // for int, an empty value or a missing key.
    EXPECT_EQ(ini.ReadInteger("Main", "Word", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Half", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Huge", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Empty", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Missing", 7), 7);
    // An empty value gives ReadBool's default. The text 'true' reads as false rather than the
    // default, while 10 reads as true.
    EXPECT_TRUE(ini.ReadBool("Main", "Empty", true));
    EXPECT_FALSE(ini.ReadBool("Main", "Empty", false));
    EXPECT_FALSE(ini.ReadBool("Main", "True", true));
    EXPECT_TRUE(ini.ReadBool("Main", "Ten", false));
    EXPECT_TRUE(ini.ReadBool("Main", "Missing", true));
    // Only the ends are trimmed; the inner space stays.
    EXPECT_EQ(ini.ReadString("Main", "Text", "-"), "two words");
    EXPECT_EQ(ini.ReadString("Main", "Missing", "-"), "-");
}

TEST(IniFile, WrittenTextReadsBackTheSame)
{
    // Repeated byte-order marks must not turn into a header that the next read would see.
    TIniFile ini;
    ini.FromText("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Main]\nSeparator=59\n");
    // All three marks are skipped, so [Main] is still seen as a header, and ToText writes no mark
    // back.
    EXPECT_EQ(ini.ReadInteger("Main", "Separator", 0), 59);
    EXPECT_EQ(ini.ToText(), QByteArray("[Main]\nSeparator=59\n"));
}

// In B, the new key follows the last key line, which leaves '; about C' and the blank line ahead
// of [C]. A has no keys, so its new key goes after its comment but before the trailing blank line.
// C is empty, so its new key follows the header.
TEST(IniFile, NewKeyGoesAfterTheSectionsLastKey)
{
    TIniFile ini;
    ini.FromText("[A]\n; about A\n\n[B]\nb=1\n; about C\n\n[C]\n");
    ini.WriteString("A", "a", "1");
    ini.WriteString("B", "c", "2");
    ini.WriteString("C", "d", "3");
    EXPECT_EQ(ini.ToText(),
              QByteArray("[A]\n; about A\na=1\n\n[B]\nb=1\nc=2\n; about C\n\n[C]\nd=3\n"));
}

TEST(IniFile, SaveReplacesTheFileAndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("tintorel.ini");
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[Main]\nLanguage=German\nStale=1\n");
    }
    // Constructing with a path loads that file. Save writes the whole text again, keeping the
    // untouched key Stale.
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Main", "Language", ""), "German");
    ini.WriteString("Main", "Language", QString::fromUtf8("Ελληνικά"));
    ini.Save(name);
    QFile saved(name);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The Greek value is stored as its UTF-8 bytes.
    EXPECT_EQ(saved.readAll(),
              QByteArray("[Main]\nLanguage=\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD"
                         "\xCE\xB9\xCE\xBA\xCE\xAC\nStale=1\n"));
    // A missing file loads as empty instead of failing.
    EXPECT_EQ(TIniFile(dir.filePath("missing.ini")).ToText(), QByteArray());

    // Saving into a folder that does not exist throws std::runtime_error, and its message names
    // the path.
    try {
        ini.Save(dir.filePath("no/such/folder/tintorel.ini"));
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("no/such/folder/tintorel.ini"), std::string::npos);
    }
}

} // namespace
