// Which display the program chooses from the environment, with a reachable X server (this test's
// Xvfb) and a reachable Wayland socket: QT_QPA_PLATFORM as a plain name, with plugin options, as
// a list tried in order, an unknown plugin, and displays that cannot be reached.

#include "platform/Display.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket that accepts connections where a Wayland compositor would listen: all the choice
// looks for is whether a connection can be made.
class TListeningSocket
{
public:
    explicit TListeningSocket(const QByteArray &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        FFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Ok = FFd >= 0 && bind(FFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
             listen(FFd, 8) == 0;
    }
    ~TListeningSocket()
    {
        if (FFd >= 0)
            close(FFd);
    }
    bool Ok = false;

private:
    int FFd = -1;
};

// Sets (or, for a null value, removes) environment variables for a scope.
class TEnvironment
{
public:
    void Set(const char *name, const char *value)
    {
        if (!FSaved.contains(name))
            FSaved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~TEnvironment()
    {
        for (auto it = FSaved.cbegin(); it != FSaved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    QMap<QByteArray, QByteArray> FSaved;
};

TEST(DisplayChoiceTest, HonoursQtPlatformAndSaysWhenNoDisplayIsUsable)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray socketPath = QFile::encodeName(runtime.filePath(QStringLiteral("wl-test")));
    TListeningSocket compositor(socketPath);
    ASSERT_TRUE(compositor.Ok);
    const QByteArray x11 = qgetenv("DISPLAY"); // the test's Xvfb
    ASSERT_FALSE(x11.isEmpty());

    struct TCase
    {
        const char *Name;
        const char *QtPlatform; // null: not set
        const char *WaylandDisplay;
        bool X11There;
        const char *Chosen; // null: no usable display
    } cases[] = {
        // No choice of the user's: the session's own display, Wayland first.
        {"X11 session", nullptr, nullptr, true, "xcb"},
        {"Wayland session", nullptr, "wl-test", true, "wayland"},
        {"Wayland session, compositor gone", nullptr, "wl-gone", true, nullptr},
        // A plain plugin name, in any case, with blanks around it.
        {"xcb", "xcb", nullptr, true, "xcb"},
        {"xcb in a Wayland session", "xcb", "wl-test", true, "xcb"},
        {"wayland", "wayland", "wl-test", true, "wayland"},
        {"upper case", "Wayland", "wl-test", false, "Wayland"},
        {"blanks", " xcb ", nullptr, true, "xcb"},
        {"wayland-egl", "wayland-egl", "wl-test", false, "wayland-egl"},
        // Plugin options after a colon go to the plugin unchanged.
        {"xcb with options", "xcb:nograb", nullptr, true, "xcb:nograb"},
        {"wayland with options", "wayland:foo=1", "wl-test", false, "wayland:foo=1"},
        // A list is tried in order; the first reachable entry wins.
        {"list, first reachable", "wayland;xcb", "wl-test", true, "wayland"},
        {"list, second reachable", "wayland;xcb", "wl-gone", true, "xcb"},
        {"list, no Wayland at all", "wayland;xcb", nullptr, true, "xcb"},
        {"list with an unknown plugin first", "eglfs;xcb", nullptr, true, "xcb"},
        {"list with empty entries", ";;xcb;", nullptr, true, "xcb"},
        // Plugins without a screen backend, and displays that cannot be reached.
        {"unknown plugin", "no-such-plugin", "wl-test", true, nullptr},
        {"offscreen", "offscreen", "wl-test", true, nullptr},
        {"xcb, X server not there", "xcb", "wl-test", false, nullptr},
        {"wayland, compositor not there", "wayland", "wl-gone", true, nullptr},
        {"list, nothing reachable", "wayland;xcb", "wl-gone", false, nullptr},
        {"nothing set", nullptr, nullptr, false, nullptr},
    };
    for (const TCase &c : cases) {
        TEnvironment env;
        env.Set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData());
        env.Set("QT_QPA_PLATFORM", c.QtPlatform);
        env.Set("WAYLAND_DISPLAY", c.WaylandDisplay);
        // Display 4097 has no server.
        env.Set("DISPLAY", c.X11There ? x11.constData() : (c.QtPlatform ? ":4097" : nullptr));
        const TDisplayChoice choice = ChooseDisplay();
        if (c.Chosen) {
            EXPECT_EQ(choice.Platform.toStdString(), c.Chosen) << c.Name;
            EXPECT_TRUE(choice.Error.isEmpty()) << c.Name;
        } else {
            EXPECT_TRUE(choice.Platform.isEmpty())
                << c.Name << ": " << choice.Platform.toStdString();
            EXPECT_TRUE(choice.Error.startsWith(QLatin1String("tintorel: no usable display")))
                << c.Name << ": " << choice.Error.toStdString();
            EXPECT_FALSE(choice.Error.contains(QLatin1Char('\n'))) << c.Name;
        }
    }
}

TEST(DisplayChoiceTest, BackendOfEachQtPlatform)
{
    EXPECT_EQ(BackendFor(QStringLiteral("xcb")), TBackendKind::X11);
    EXPECT_EQ(BackendFor(QStringLiteral("wayland")), TBackendKind::Wayland);
    EXPECT_EQ(BackendFor(QStringLiteral("wayland-egl")), TBackendKind::Wayland);
    for (const char *other : {"offscreen", "minimal", "eglfs", "vnc", ""})
        EXPECT_EQ(BackendFor(QString::fromLatin1(other)), TBackendKind::None) << other;
}

} // namespace
