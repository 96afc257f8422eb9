// The real program on Xvfb with openbox: the capture hotkey puts the code of the colour under
// the pointer on the clipboard, the list survives a restart through the auto-save file, and a
// second copy only raises the first.

#include "x11/XServer.h"

#include "colourlist/ColourList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

const TColor Known = PackColor(0x33, 0x66, 0xCC);

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Server = new TXServer(true); }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Exe = Dir.filePath("tintorel");
        ASSERT_TRUE(QFile::copy(TINTOREL_EXE, Exe));
        QFile::setPermissions(Exe, QFile::permissions(Exe) | QFile::ExeOwner);
        QFile ini(Dir.filePath("tintorel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings file sits next to the copied executable, written with CRLF line endings;
        // the test later checks that AutoCopy=1 is still there after the program has saved on
        // exit.
        ini.write("[Main]\r\nAutoCopy=1\r\nLanguage=English\r\n");
        ini.close();
        Connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(Connection));
        Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    }

    void TearDown() override
    {
        for (pid_t pid : Started)
            xserver_detail::Stop(pid);
        xcb_disconnect(Connection);
    }

    // An override-redirect window filled with colour at the given place.
    void ShowColourWindow(TColor colour, int x, int y, int w, int h)
    {
        const TColorRGB c = UnpackColor(colour);
        xcb_window_t window = xcb_generate_id(Connection);
        // Values follow the bit order of the mask, back pixel before override-redirect; the pixel
        // is packed as 0xRRGGBB, so Known becomes 0x3366CC on the screen's root visual.
        const uint32_t values[] = {uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B, 1};
        xcb_create_window(Connection, XCB_COPY_FROM_PARENT, window, Screen->root, int16_t(x),
                          int16_t(y), uint16_t(w), uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          Screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(Connection, window);
        xcb_flush(Connection);
    }

    pid_t Start()
    {
        pid_t pid = xserver_detail::Spawn({Exe.toStdString()});
        Started.push_back(pid);
        return pid;
    }

    // The program's visible main window, waiting up to timeoutMs for it.
    QString WaitForWindow(int timeoutMs = 15000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            // Only visible windows titled exactly Tintorel match; the first output line is a
            // window id, and the result is empty while none is shown, so the loop polls every 50
            // ms.
            TProgramResult r = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
            QString id = QString::fromStdString(r.Output).split('\n').first().trimmed();
            if (!id.isEmpty())
                return id;
            Sleep(50);
        }
        return QString();
    }

    void Close(const QString &window) { CloseWindow(Connection, window.toUInt()); }

    QString Clipboard()
    {
        // A 2000 ms limit, so an empty or unowned clipboard cannot stall the polling loops.
        return QString::fromStdString(Xclip({"-o", "-selection", "clipboard"}, 2000).Output);
    }

    // Counts the pixels of colour inside the window (read from the root window).
    int CountPixels(const QString &window, TColor colour)
    {
        // Reads from the root window rather than the window itself, so the count covers what is
        // really on screen there. It returns -1 if the geometry, position or image can't be read.
        xcb_window_t w = window.toUInt();
        auto *geo = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, w), nullptr);
        auto *pos = xcb_translate_coordinates_reply(
            Connection, xcb_translate_coordinates(Connection, w, Screen->root, 0, 0), nullptr);
        if (!geo || !pos) {
            free(geo);
            free(pos);
            return -1;
        }
        auto *image =
            xcb_get_image_reply(Connection,
                                xcb_get_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Screen->root,
                                              pos->dst_x, pos->dst_y, geo->width, geo->height, ~0u),
                                nullptr);
        free(geo);
        free(pos);
        if (!image)
            return -1;
        const TColorRGB c = UnpackColor(colour);
        const uint32_t wanted = uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
        const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image));
        // Each pixel is taken as 4 bytes, and the top byte is masked off before comparing with the
        // 0xRRGGBB value.
        const int n = xcb_get_image_data_length(image) / 4;
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += (pixels[i] & 0xFFFFFF) == wanted;
        free(image);
        return count;
    }

    static TXServer *Server;
    QTemporaryDir Dir;
    QString Exe;
    xcb_connection_t *Connection = nullptr;
    xcb_screen_t *Screen = nullptr;
    std::vector<pid_t> Started;
};

TXServer *ProgramTest::Server = nullptr;

TEST_F(ProgramTest, HotKeyCaptureReachesClipboardAutoSaveFileAndNextStart)
{
    ShowColourWindow(Known, 1000, 700, 200, 200);
    Xdotool({"mousemove", "1100", "800"});
    const pid_t first = Start();
    const QString window = WaitForWindow();
    ASSERT_FALSE(window.isEmpty());
    // The tick has sampled the point under the pointer once the swatch shows its colour.
    int swatch = 0;
    // Polls every 50 ms for up to 5 s until at least 1000 pixels of Known show in the window.
    for (int i = 0; i < 100 && swatch < 1000; ++i) {
        Sleep(50);
        swatch = CountPixels(window, Known);
    }
    ASSERT_GE(swatch, 1000);

    // Alt+X is the capture hotkey; with AutoCopy=1 the clipboard should then hold the bare hex
    // code 3366CC, polled for up to 5 s.
    Xdotool({"key", "alt+x"});
    QString text;
    for (int i = 0; i < 100 && text != "3366CC"; ++i) {
        Sleep(50);
        text = Clipboard();
    }
    EXPECT_EQ(text, "3366CC");

    // A second copy restores the minimised first and ends without touching the settings file.
    Xdotool({"windowminimize", "--sync", window});
    // An empty search confirms the minimise took effect before the second copy starts.
    EXPECT_TRUE(Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"}).Output.empty());
    const QByteArray settings = ReadFile(Dir.filePath("tintorel.ini"));
    const QDateTime modified = QFileInfo(Dir.filePath("tintorel.ini")).lastModified();
    // Settings content and modification time are recorded first, so any write by the second copy
    // shows up as a difference.
    const pid_t second = Start();
    EXPECT_EQ(xserver_detail::WaitFor(second, 10000), 0);
    EXPECT_EQ(ReadFile(Dir.filePath("tintorel.ini")), settings);
    EXPECT_EQ(QFileInfo(Dir.filePath("tintorel.ini")).lastModified(), modified);
    EXPECT_FALSE(QFile::exists(Dir.filePath("tintorel.txt")));
    // The same id coming back means the first copy's window was restored and the second copy
    // created no window of its own.
    EXPECT_EQ(WaitForWindow(5000), window);
    TProgramResult all = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
    EXPECT_EQ(QString::fromStdString(all.Output).trimmed(), window);

    Close(window);
    // Closing the first copy's window ends it with exit code 0, and only then is the auto-save
    // file expected.
    EXPECT_EQ(xserver_detail::WaitFor(first, 10000), 0);
    TColorList saved;
    // An empty message from OpenColorList is taken as a successful read, and the list must hold
    // just the captured colour.
    EXPECT_EQ(OpenColorList(Dir.filePath("tintorel.txt"), saved), "");
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.At(0), Known);
    EXPECT_TRUE(ReadFile(Dir.filePath("tintorel.ini")).contains("AutoCopy=1"));

    // The next start shows the colour again: its entry is painted in the list, away from the
    // pointer (which now rests on the black desktop).
    Xdotool({"mousemove", "5", "5"});
    const pid_t again = Start();
    const QString window2 = WaitForWindow();
    ASSERT_FALSE(window2.isEmpty());
    int pixels = 0;
    // Polls every 100 ms for up to 4 s until 100 Known pixels appear.
    for (int i = 0; i < 40 && pixels < 100; ++i) {
        Sleep(100);
        pixels = CountPixels(window2, Known);
    }
    EXPECT_GE(pixels, 100);
    Close(window2);
    EXPECT_EQ(xserver_detail::WaitFor(again, 10000), 0);
}

} // namespace
