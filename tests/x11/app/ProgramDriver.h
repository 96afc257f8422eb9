#pragma once
// Drives the real program on the X server of $DISPLAY: a copy of the executable in a folder of
// its own (its settings and auto-save list live beside it), coloured windows to sample, its
// main window found by title, closed as the window manager would, and its colour code read
// from the clipboard.

#include "support/ScratchDir.h"
#include "support/Wait.h"
#include "x11/XServer.h"

#include "colour/ColourModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

// A test suite on an X server of its own with a window manager, started before its first test
// and stopped after its last.
class TXServerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Server = new TXServer(true); }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

private:
    inline static TXServer *Server = nullptr;
};

inline void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The waits of these tests start xdotool or xclip or read the program's files: they look every
// 50 ms.
constexpr int ProgramPollMs = 50;

class TProgramDriver
{
public:
    // Copies the program into a fresh folder with the given settings file (none when null).
    explicit TProgramDriver(const QByteArray &settings)
    {
        Exe = Dir.filePath("tintorel");
        Ok = Dir.isValid() && QFile::copy(TINTOREL_EXE, Exe) &&
             QFile::setPermissions(Exe, QFile::permissions(Exe) | QFile::ExeOwner);
        if (Ok && !settings.isNull()) {
            QFile ini(Dir.filePath("tintorel.ini"));
            Ok = ini.open(QIODevice::WriteOnly) && ini.write(settings) == settings.size();
        }
        Connection = xcb_connect(nullptr, nullptr);
        Ok = Ok && !xcb_connection_has_error(Connection);
        if (Ok)
            Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    }

    ~TProgramDriver()
    {
        for (pid_t pid : Started)
            xserver_detail::Stop(pid);
        xcb_disconnect(Connection);
    }

    TProgramDriver(const TProgramDriver &) = delete;
    TProgramDriver &operator=(const TProgramDriver &) = delete;

    QString File(const char *name) const { return Dir.filePath(name); }

    // An override-redirect window filled with colour at the given place.
    void ShowColourWindow(TColor colour, int x, int y, int w, int h)
    {
        const TColorRGB c = UnpackColor(colour);
        xcb_window_t window = xcb_generate_id(Connection);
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

    // Waits for the program to end by itself: its exit code, or -1 (killed after the time ran
    // out, or died of a signal).
    int WaitForExit(pid_t pid, int timeoutMs = 10000)
    {
        const int code = xserver_detail::WaitFor(pid, timeoutMs);
        std::erase(Started, pid);
        return code;
    }

    // The visible window titled exactly title, waiting up to timeoutMs for it.
    QString WaitForWindow(const char *title = "^Tintorel$", int timeoutMs = 15000)
    {
        QString id;
        WaitUntil(
            [&] {
                TProgramResult r = Xdotool({"search", "--onlyvisible", "--name", title});
                id = QString::fromStdString(r.Output).split('\n').first().trimmed();
                return !id.isEmpty();
            },
            timeoutMs, ProgramPollMs);
        return id;
    }

    // Asks the window to close, as the window manager's close button does.
    void Close(const QString &window) { CloseWindow(Connection, window.toUInt()); }

    QString Clipboard()
    {
        return QString::fromStdString(Xclip({"-o", "-selection", "clipboard"}, 2000).Output);
    }

    // Counts the pixels of colour inside the window (read from the root window).
    int CountPixels(const QString &window, TColor colour)
    {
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
        const int n = xcb_get_image_data_length(image) / 4;
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += (pixels[i] & 0xFFFFFF) == wanted;
        free(image);
        return count;
    }

    // Waits until the window's swatch shows colour: the tick has sampled it.
    bool WaitForSwatch(const QString &window, TColor colour, int timeoutMs = 5000)
    {
        return WaitUntil([&] { return CountPixels(window, colour) >= 1000; }, timeoutMs,
                         ProgramPollMs);
    }

    QTemporaryDir Dir;
    QString Exe;
    bool Ok = false;
    xcb_connection_t *Connection = nullptr;
    xcb_screen_t *Screen = nullptr;

private:
    xcb_atom_t Atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            Connection, xcb_intern_atom(Connection, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    std::vector<pid_t> Started;
};
