// `tintorel pick`, the real program on Xvfb with openbox: the frozen screen takes the pointer and
// the keyboard; the picked colour's code is printed in the notation asked for, a cancel prints
// nothing, --average reads the square, and --copy leaves the code on the clipboard until another
// program takes it.

#include "ProgramDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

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
        // The frozen screen is up once its window holds the keyboard and the pointer.
        EXPECT_TRUE(WaitUntil([this] { return Grabbed(); }, 15000, ProgramPollMs));
        return result;
    }

    // Whether another client holds the keyboard and the pointer (a grab of ours is refused).
    bool Grabbed()
    {
        xcb_connection_t *c = Program.Connection;
        const xcb_window_t root = Program.Screen->root;
        auto *keyboard =
            xcb_grab_keyboard_reply(c,
                                    xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        auto *pointer = xcb_grab_pointer_reply(
            c,
            xcb_grab_pointer(c, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
            nullptr);
        const bool held = keyboard && pointer &&
                          keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED &&
                          pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        if (keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS)
            xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS)
            xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_flush(c);
        free(keyboard);
        free(pointer);
        return held;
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

} // namespace
