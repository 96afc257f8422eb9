/*
 * Tests opening and saving colour list files through the scratch folder of the ScratchDir fixture:
 * round trips through the text, ACO and GPL savers, the choice of reader by extension, the
 * messages and the emptied list for damaged files, and what savers do on write failures. Most
 * tests start from FilledList so they can see whether opening replaced, kept or emptied what the
 * list held.
 */
#include "ListFixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using Saver = std::function<void(const QString &, const TColorList &)>;

// Pairs a file extension with the saver that writes that format, so one loop can run every format
// through the same checks.
struct Format
{
    const char *Extension;
    Saver Save;
};

// Only formats that OpenColorList reads back belong here; a saved .htm page opens as an empty
// list. LineBreaksInCommentsStayOnOneLine relies on index 0 being txt and index 2 being gpl.
const Format ReadableFormats[] = {
    {"txt", SaveTextColorList},
    {"aco", SaveAcoColorList},
    {"gpl", SaveGplColorList},
};

// A list that was opened before, so that emptying it can be seen.
TColorList FilledList()
{
    // The comment "before" on 0x010203 lets a test tell whether the old comments survive an open.
    return MakeList({{0x010203, "before"}, {0x040506, ""}});
}

// The 40-byte file of one red swatch named Red.
const QByteArray RedAco = QByteArray::fromHex("000100010000FF0000000000000000020001"
                                              "0000FF0000000000000000000004"
                                              "0052006500640000");

} // namespace

// Gives each test its own folder, with Path, Write and Read working inside it.
class OpenSave : public ScratchDir
{
};

TEST_F(OpenSave, RoundTripKeepsEntriesOrderAndJoinedComments)
{
    // Red appears twice with two comments, which tests the joining, and the later entries carry a
    // semicolon, multi-byte UTF-8, markup characters, a tab and a comment of only a space.
    TColorList list = MakeList({{Red, "Warm"},
                                {White, ""},
                                {Red, "Alarm"},
                                {0x123456, "a; b"},
                                {0xABCDEF, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xA8 <&>\t\"x\""},
                                {Black, " "}});
    for (const Format &format : ReadableFormats) {
        const QString fileName = Path(QStringLiteral("round.") + format.Extension);
        format.Save(fileName, list);
        TColorList opened = FilledList();
        EXPECT_EQ(OpenColorList(fileName, opened), QString()) << format.Extension;
        EXPECT_EQ(Contents(opened), Contents(list)) << format.Extension;
        // The two comments of the repeated Red come back as the single line "Warm; Alarm".
        EXPECT_EQ(opened.Comments().Lines(Red), QStringList{"Warm; Alarm"}) << format.Extension;
        // A comment that already holds "; " still reads back as one line, not two.
        EXPECT_EQ(opened.Comments().Lines(0x123456), QStringList{"a; b"}) << format.Extension;
        // Opening replaces the list, so the comment held before is gone.
        EXPECT_EQ(opened.Comments().GetComment(0x010203), QString()) << format.Extension;
    }
}

// A swatch name from an ACO file may hold line breaks; the line formats must keep such an entry
// on one line, or reading it back would cut the comment and could invent a colour.
TEST_F(OpenSave, LineBreaksInCommentsStayOnOneLine)
{
    // Without the replacement, "ABCDEF second" would start a line of its own and be read back as a
    // further colour.
    TColorList list = MakeList({{Red, "first\r\nABCDEF second\nthird"}, {White, ""}});
    for (const char *extension : {"txt", "gpl"}) {
        const QString fileName = Path(QStringLiteral("breaks.") + extension);
        const Format &format = extension == QLatin1String("txt") ? ReadableFormats[0]
                                                                 : ReadableFormats[2];
        format.Save(fileName, list);
        TColorList opened;
        EXPECT_EQ(OpenColorList(fileName, opened), QString()) << extension;
        EXPECT_EQ(opened.Entries(), (QVector<TColor>{Red, White})) << extension;
        // Each break character turns into one space, so "\r\n" leaves two spaces and "\n" leaves
        // one.
        EXPECT_EQ(opened.Comments().GetComment(Red), "first  ABCDEF second third") << extension;
    }
}

TEST_F(OpenSave, TextReaderMergesTrailingTextsIntoCommentLines)
{
    // Traced line by line: "ff0000" gives Red with no comment, "FF 00 00 Red" and "FF00 00Red"
    // each give Red with "Red", the empty line and " #x" are skipped, "FFFFFF \t" gives White with
    // only whitespace, "FF  00 00" fails to match, "FF0000 Warm" gives Red with "Warm", and the
    // last line, which has no line end, gives Red with "1234".
    const QString fileName =
        Write("list.txt", "ff0000\r\nFF 00 00 Red\r\nFF00 00Red\r\n\r\n #x\r\nFFFFFF \t\r\n"
                          "FF  00 00\r\nFF0000 Warm\r\nFF00001234");
    TColorList list = FilledList();
    EXPECT_EQ(OpenColorList(fileName, list), QString());
    EXPECT_EQ(list.Entries(), (QVector<TColor>{Red, Red, Red, White, Red, Red}));
    // The two "Red" texts collapse into one comment line, while the order of first appearance is
    // kept.
    EXPECT_EQ(list.Comments().Lines(Red), (QStringList{"Red", "Warm", "1234"}));
    // Whitespace trimmed to nothing adds no comment line.
    EXPECT_TRUE(list.Comments().Lines(White).isEmpty());
}

TEST_F(OpenSave, MissingFileChangesNothing)
{
    TColorList list = FilledList();
    // A missing file is no error: the message is empty and the list is left as it was.
    EXPECT_EQ(OpenColorList(Path("absent.txt"), list), QString());
    EXPECT_EQ(Contents(list), Contents(FilledList()));
}

TEST_F(OpenSave, ChoosesTheReaderByExtensionIgnoringCase)
{
    TColorList list;
    // The upper-case extension still selects the GPL reader; the tab separates the name from the
    // three numbers.
    EXPECT_EQ(OpenColorList(Write("PALETTE.GPL", "0 255 0\tLeaf\r\n"), list), QString());
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Green, "Leaf"}}));

    EXPECT_EQ(OpenColorList(Write("Colours.Aco", RedAco), list), QString());
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Red, "Red"}}));

    const QString page = Path("colours.htm");
    SaveHtmlColorList(page, MakeList({{Red, "Red"}}), TCodeOptions(), "HEX");
    // A page that was saved as HTML opens without a message, but as an empty list.
    EXPECT_EQ(OpenColorList(page, list), QString());
    EXPECT_EQ(list.Count(), 0);

    // A file with no extension is read as the text format.
    EXPECT_EQ(OpenColorList(Write("noext", "00FF00 Leaf"), list), QString());
    EXPECT_EQ(Contents(list), (decltype(Contents(list)){{Green, "Leaf"}}));
}

// Every damaged file gives the message with the file name as given, and an empty list without
// comments, whatever the list held before.
TEST_F(OpenSave, BadInputGivesTheMessageAndAnEmptyList)
{
    // Each entry gives the file name, its bytes and, if known, the exact reason that must follow
    // the fixed prefix.
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        const char *Reason; // empty: any reason
    };
    std::vector<Case> cases = {
        {"version3.aco", QByteArray::fromHex("00030000"), "Unsupported version: 3"},
        {"lab.aco", QByteArray::fromHex("00010001000700000000000000000000"),
         "Unsupported color space: 7"},
        {"cut39.aco", RedAco.left(39), ""},
        {"cut20.aco", RedAco.left(20), ""},
        {"cut15.aco", RedAco.left(15), ""},
        {"cut1.aco", RedAco.left(1), ""},
        {"trailing.aco", RedAco + QByteArray(1, '\0'), ""},
        {"countbeyond.aco", QByteArray::fromHex("0001FFFF0000FF00000000000000"), ""},
        {"namebeyond.aco", QByteArray::fromHex("000200010000FF00000000000000FFFF0000"), ""},
        {"zeroname.aco", QByteArray::fromHex("000200010000FF000000000000000000000000000000"),
         "Invalid name length: 0"},
        {"sign.gpl", "GIMP Palette\n255 0 0\tRed\n- 0 0\tBad\n", "\"-\" is not a valid integer"},
        {"overflow.gpl", "255 0 0\tRed\n4294967296 0 0\tBad\n", ""},
    };
    // The fixed seed makes the eight random files of 1 to 4000 bytes the same on every run, and
    // each of them must be refused.
    QRandomGenerator random(11);
    for (int i = 0; i < 8; ++i) {
        QByteArray bytes(1 + random.bounded(4000), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        cases.push_back({nullptr, bytes, ""});
    }
    int n = 0;
    for (const Case &c : cases) {
        // Random cases have no name, so they are numbered as random0.aco and so on, which makes
        // the ACO reader handle them.
        const QString name =
            c.Name ? QString::fromLatin1(c.Name) : QStringLiteral("random%1.aco").arg(n++);
        const QString fileName = Write(name, c.Bytes);
        TColorList list = FilledList();
        const QString message = OpenColorList(fileName, list);
        const QString prefix = fileName + " is not a correct colour list file: ";
        EXPECT_TRUE(message.startsWith(prefix))
            << name.toStdString() << ": " << message.toStdString();
        // The reason after the prefix must not be empty, even where no exact text is checked.
        EXPECT_GT(message.size(), prefix.size()) << name.toStdString();
        if (*c.Reason) {
            EXPECT_EQ(message, prefix + c.Reason);
        }
        EXPECT_EQ(list.Count(), 0) << name.toStdString();
        EXPECT_EQ(list.Comments().GetComment(0x010203), QString()) << name.toStdString();
    }
}

TEST_F(OpenSave, UnreadableFileGivesTheSystemMessage)
{
    // A folder named folder.txt passes the check by extension but cannot be read as a file, which
    // brings out the system's message.
    QDir(Path(QString())).mkdir("folder.txt");
    TColorList list = FilledList();
    const QString message = OpenColorList(Path("folder.txt"), list);
    EXPECT_TRUE(message.startsWith(Path("folder.txt") + " is not a correct colour list file: "))
        << message.toStdString();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(OpenSave, WriteErrorsCarryTheSystemMessage)
{
    const TColorList list = MakeList({{Red, "Red"}});
    const Saver savers[] = {SaveTextColorList, SaveAcoColorList, SaveGplColorList,
                            [](const QString &fileName, const TColorList &l) {
                                SaveHtmlColorList(fileName, l, TCodeOptions(), "HEX");
                            }};
    // The folders on this path are never created, so opening the file for writing fails.
    const QString fileName = Path("no/such/folder/list.txt");
    for (const Saver &save : savers) {
        try {
            save(fileName, list);
            // Reached only if a saver returned without throwing.
            ADD_FAILURE() << "saved into a missing folder";
        } catch (const std::runtime_error &error) {
            EXPECT_TRUE(
                QString::fromUtf8(error.what()).startsWith("Cannot write " + fileName + ": "))
                << error.what();
        }
    }
}

// A save that fails while writing (here: the file size limit, as a full disk would) leaves the
// old file as it was and no temporary file behind.
TEST_F(OpenSave, FailedSaveLeavesTheOldFile)
{
    const QString fileName = Write("keep.txt", "00FF00 old\r\n");
    TColorList list;
    // Five thousand entries make each saved file far larger than the 4096-byte limit set below.
    for (int i = 0; i < 5000; ++i)
        list.Append(TColor(i), QStringLiteral("comment %1").arg(i));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which would end the process by default; with the
    // signal ignored, the write fails instead and the saver has to report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Saver savers[] = {SaveTextColorList, SaveAcoColorList, SaveGplColorList};
    for (const Saver &save : savers)
        EXPECT_THROW(save(fileName, list), std::runtime_error);
    // The old limit and handler are restored before checking, so the reads and the listing that
    // follow are not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Read(fileName), "00FF00 old\r\n");
    // The folder holds only keep.txt, so no temporary file from the three failed saves was left
    // behind.
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files), QStringList{"keep.txt"});
}
