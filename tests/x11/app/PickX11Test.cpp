// `tintorel pick`, the real program on Xvfb with openbox: the frozen screen takes the pointer and
// the keyboard; the picked colour's code is printed in the notation asked for, a cancel prints
// nothing, --average reads the square, --copy leaves the code on the clipboard until another
// program takes it, and a keyboard and pointer that another program holds end the pick with one
// line on standard error.

#include "ProgramDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <future>

namespace {

const TColor Left = PackColor(0x20, 0x80, 0x40);
const TColor Right = PackColor(0xE0, 0x30, 0x90);

class PickTest : public TXServerSuite
{
protected:
    void SetUp() override { ASSERT_TRUE(Program.Ok); }

    // `tintorel pick args` in the background: its standard output and exit code.
    std::future<TProgramResult> StartPick(const QStringList &args)
    {
        const QStringList argv = QStringList{Program.Exe, "pick"} + args;
        auto result = std::async(std::launch::async, [argv] { return RunProgram(argv, 30000); });
        // The frozen screen is up once its window holds the keyboard and the pointer, which it
        // marks on the window.
        EXPECT_TRUE(WaitUntil([this] { return HoldsInput(); }, 15000, ProgramPollMs));
        return result;
    }

    // Whether a window of the pick says that it holds the keyboard and the pointer (the pick's
    // windows bypass the window manager: they are children of the root).
    bool HoldsInput()
    {
        xcb_connection_t *c = Program.Connection;
        const char name[] = "_TINTOREL_HOLDS_INPUT";
        auto *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, Program.Screen->root), nullptr);
        bool held = false;
        if (atom && tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !held; ++i) {
                auto *prop = xcb_get_property_reply(
                    c, xcb_get_property(c, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr);
                held = prop && prop->type == XCB_ATOM_CARDINAL;
                free(prop);
            }
        }
        free(atom);
        free(tree);
        return held;
    }

    // Takes the keyboard, the pointer or both for this test, as another program would; true
    // when it holds what it asked for.
    bool Hold(bool keyboard, bool pointer)
    {
        xcb_connection_t *c = Program.Connection;
        const xcb_window_t root = Program.Screen->root;
        bool held = true;
        if (keyboard) {
            auto *reply =
                xcb_grab_keyboard_reply(c,
                                        xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME,
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                        nullptr);
            held = held && reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
            free(reply);
        }
        if (pointer) {
            auto *reply = xcb_grab_pointer_reply(
                c,
                xcb_grab_pointer(c, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                 XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
                nullptr);
            held = held && reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
            free(reply);
        }
        return held;
    }

    void Release()
    {
        xcb_connection_t *c = Program.Connection;
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    // The code of colour as `tintorel convert` prints it with args.
    std::string Code(TColor colour, const QStringList &args = {})
    {
        const TColorRGB c = UnpackColor(colour);
        const QString hex = QStringLiteral("#%1%2%3")
                                .arg(c.R, 2, 16, QChar('0'))
                                .arg(c.G, 2, 16, QChar('0'))
                                .arg(c.B, 2, 16, QChar('0'));
        return RunProgram(QStringList{Program.Exe, "convert"} + args + QStringList{hex}).Output;
    }

    // The copies of this test's executable that still run.
    int RunningCopies() const
    {
        int n = 0;
        const QString exe = QFileInfo(Program.Exe).canonicalFilePath();
        for (const QString &pid : QDir("/proc").entryList(QDir::Dirs))
            n += QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == exe;
        return n;
    }

    TProgramDriver Program{QByteArray()};
};

TEST_F(PickTest, MoveNudgeAcrossTheBorderAndClickPrintsThatPixel)
{
    Program.ShowColourWindow(Left, 300, 300, 100, 100);
    Program.ShowColourWindow(Right, 400, 300, 100, 100);
    // A table of notations: each pick starts left of the border and is nudged onto the right.
    const std::vector<QStringList> formats = {{}, {"-n", "rgb"}, {"-n", "hsl", "--css"}};
    for (const QStringList &format : formats) {
        Xdotool({"mousemove", "399", "350"});
        auto pick = StartPick(format);
        Xdotool({"mousemove", "398", "350"});
        Xdotool({"mousemove", "399", "350"});
        Xdotool({"key", "Right"});
        Xdotool({"click", "1"});
        const TProgramResult r = pick.get();
        EXPECT_EQ(r.ExitCode, 0) << format.join(' ').toStdString();
        EXPECT_EQ(r.Output, Code(Right, format)) << format.join(' ').toStdString();
    }
    // Shift+Left goes ten pixels back; Enter picks; the JSON tells where.
    Xdotool({"mousemove", "405", "350"});
    auto pick = StartPick({"--json"});
    Xdotool({"mousemove", "404", "350"});
    Xdotool({"mousemove", "405", "350"});
    Xdotool({"key", "shift+Left"});
    Xdotool({"key", "Return"});
    const TProgramResult r = pick.get();
    EXPECT_EQ(r.ExitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.Output)).object();
    EXPECT_EQ(json.value("x").toInt(), 395) << r.Output;
    EXPECT_EQ(json.value("y").toInt(), 350) << r.Output;
    EXPECT_EQ(json.value("hex").toString().toStdString() + "\n", "#" + Code(Left)) << r.Output;
}

TEST_F(PickTest, EscapeAndRightClickCancelWithNothingPrinted)
{
    Program.ShowColourWindow(Left, 300, 300, 100, 100);
    for (const char *cancel : {"Escape", "right click"}) {
        Xdotool({"mousemove", "350", "350"});
        auto pick = StartPick({});
        if (std::string(cancel) == "Escape")
            Xdotool({"key", "Escape"});
        else
            Xdotool({"click", "3"});
        const TProgramResult r = pick.get();
        EXPECT_EQ(r.ExitCode, 1) << cancel;
        EXPECT_EQ(r.Output, "") << cancel;
    }
    // A usage error: exit 2 before anything is shown.
    EXPECT_EQ(RunProgram({Program.Exe, "pick", "--average", "4"}).ExitCode, 2);
}

TEST_F(PickTest, AverageReadsTheSquare)
{
    // A 3 x 3 pattern of known colours, one window per pixel.
    int sum[3] = {0, 0, 0};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int r = 10 + 20 * x, g = 200 - 15 * y, b = 7 * (x + y);
            sum[0] += r, sum[1] += g, sum[2] += b;
            Program.ShowColourWindow(PackColor(r, g, b), 600 + x, 600 + y, 1, 1);
        }
    auto average = [](int s) { return int(std::nearbyint(s / 9.0)); };
    const TColor expected = PackColor(average(sum[0]), average(sum[1]), average(sum[2]));
    Xdotool({"mousemove", "601", "601"});
    auto pick = StartPick({"--average", "3", "--no-zoom"});
    Xdotool({"mousemove", "602", "601"});
    Xdotool({"mousemove", "601", "601"});
    Xdotool({"key", "Return"});
    const TProgramResult r = pick.get();
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Output, Code(expected));
}

TEST_F(PickTest, CopyLeavesTheCodeOnTheClipboardUntilAnotherProgramTakesIt)
{
    Program.ShowColourWindow(Right, 300, 300, 100, 100);
    Xdotool({"mousemove", "350", "350"});
    auto pick = StartPick({"--copy", "-n", "rgb"});
    Xdotool({"mousemove", "351", "350"});
    Xdotool({"click", "1"});
    const TProgramResult r = pick.get();
    EXPECT_EQ(r.ExitCode, 0);
    const std::string code = Code(Right, {"-n", "rgb"});
    EXPECT_EQ(r.Output, code);
    // The pick has ended; its code stays on the clipboard, served in the background.
    EXPECT_EQ(Program.Clipboard().toStdString() + "\n", code);
    EXPECT_EQ(RunningCopies(), 1);

    // Another program takes the clipboard: the background copy ends.
    RunProgram(
        {"sh", "-c", "printf other | xclip -loops 1 -selection clipboard -i >/dev/null 2>&1"});
    EXPECT_TRUE(WaitUntil([&] { return RunningCopies() == 0; }, 10000, ProgramPollMs));
    EXPECT_EQ(Program.Clipboard(), "other");
}

TEST_F(PickTest, KeyboardOrPointerHeldElsewhereEndsThePickWithOneLine)
{
    Program.ShowColourWindow(Left, 300, 300, 100, 100);
    Xdotool({"mousemove", "350", "350"});
    struct THeld
    {
        const char *Name;
        bool Keyboard, Pointer;
    };
    const THeld cases[] = {
        {"keyboard and pointer", true, true}, {"keyboard", true, false}, {"pointer", false, true}};
    for (const THeld &held : cases) {
        ASSERT_TRUE(Hold(held.Keyboard, held.Pointer)) << held.Name;
        QTemporaryDir dir;
        const auto start = std::chrono::steady_clock::now();
        // In English, whatever the test's locale, with a runtime folder of its own (Qt warns
        // without one); standard error to a file.
        const TProgramResult r = RunProgram({"sh", "-c",
                                             "LC_ALL=C XDG_RUNTIME_DIR=\"$1\"; export LC_ALL "
                                             "XDG_RUNTIME_DIR; exec \"$0\" pick 2>\"$1/stderr\"",
                                             Program.Exe, dir.path()},
                                            10000);
        const auto took = std::chrono::steady_clock::now() - start;
        Release();
        EXPECT_EQ(r.ExitCode, 1) << held.Name;
        EXPECT_EQ(r.Output, "") << held.Name;
        const std::string said = ReadWholeFile(dir.filePath("stderr")).toStdString();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << held.Name << ": " << said;
        EXPECT_TRUE(said.ends_with('\n')) << held.Name << ": " << said;
        EXPECT_NE(said.find("holds the keyboard or the pointer"), std::string::npos)
            << held.Name << ": " << said;
        EXPECT_LT(took, std::chrono::seconds(10)) << held.Name;
        EXPECT_EQ(RunningCopies(), 0) << held.Name;
    }

    // Released, the next pick takes them.
    auto pick = StartPick({});
    Xdotool({"key", "Escape"});
    EXPECT_EQ(pick.get().ExitCode, 1);
}

} // namespace
