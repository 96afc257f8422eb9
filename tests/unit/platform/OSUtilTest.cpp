// OS queries against the real file system and a private D-Bus session bus with a small
// stand-in for the desktop portal.
#include "platform/DesktopOSUtil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace {
// Name and path under which TPortal is exported. Registering or unregistering the service name
// turns the portal on and off between cases.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Answers org.freedesktop.portal.Settings like the desktop portal; an "old" portal knows only
// Read, whose value comes wrapped in one more variant.
class TPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Set from the test thread and read on the service thread, hence atomic. Scheme is the
    // colour-scheme value returned, and Old makes ReadOne fail with UnknownMethod.
    std::atomic<uint> Scheme{0};
    std::atomic<bool> Old{false};

public slots:
    // Answers the color-scheme key with Scheme as a plain uint; any other key gets a NotFound
    // error. When Old is set, it fails with UnknownMethod, as a portal without ReadOne would.
    QDBusVariant ReadOne(const QString &space, const QString &key)
    {
        if (Old) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("no ReadOne"));
            return {};
        }
        if (!Known(space, key))
            return {};
        return QDBusVariant(QVariant::fromValue(uint(Scheme)));
    }
    QDBusVariant Read(const QString &space, const QString &key)
    {
        if (!Known(space, key))
            return {};
        // The older Read wraps the value in a second variant, so a caller must unwrap twice; with
        // Scheme 1 the reply is variant(variant(uint 1)).
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(Scheme)))));
    }

private:
    // Only org.freedesktop.appearance with color-scheme is known. For anything else the error
    // reply is sent from here, so the empty variant the slot returns is not what the caller
    // receives.
    bool Known(const QString &space, const QString &key)
    {
        if (space == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return true;
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), key);
        return false;
    }
};

// A private session bus for this test program.
class TSessionBus
{
public:
    // Starts dbus-daemon with --print-address pointing at the write end of a pipe, then reads the
    // address from the read end. On any failure (pipe, exec, the ten-second timeout, an empty
    // read) Address stays empty, which main treats as fatal.
    TSessionBus()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string fd = "--print-address=" + std::to_string(fds[1]);
        FPid = fork();
        if (FPid == 0) {
            // pipe2 set close-on-exec on both ends. Clearing it on the write end lets the daemon
            // inherit that descriptor, while the read end still closes at exec.
            fcntl(fds[1], F_SETFD, 0);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nosyslog", fd.c_str(),
                   nullptr);
            _exit(127);
        }
        // The parent closes its copy of the write end, so a child that exits without printing
        // makes poll return at once with end-of-file instead of waiting the full ten seconds.
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char buffer[512];
        // A single read is expected to hold the whole address line; trimmed then removes its
        // newline.
        ssize_t n = poll(&p, 1, 10000) > 0 ? read(fds[0], buffer, sizeof buffer - 1) : -1;
        close(fds[0]);
        if (n > 0)
            Address = QString::fromUtf8(buffer, int(n)).trimmed();
    }
    // Stops and reaps the daemon only when fork succeeded; FPid stays -1 when pipe2 or fork
    // failed.
    ~TSessionBus()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    QString Address;

private:
    pid_t FPid = -1;
};

class IsDarkThemeTest : public ::testing::Test
{
protected:
    // Moving the portal to ServiceThread means D-Bus calls to it are handled there rather than on
    // the test thread. It is exported on a separate named connection to the private bus whose
    // address main placed in DBUS_SESSION_BUS_ADDRESS.
    static void SetUpTestSuite()
    {
        ServiceThread = new QThread;
        ServiceThread->start();
        Portal = new TPortal;
        Portal->moveToThread(ServiceThread);
        Connection = new QDBusConnection(QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("portal")));
        ASSERT_TRUE(Connection->isConnected());
        ASSERT_TRUE(
            Connection->registerObject(PortalPath, Portal, QDBusConnection::ExportAllSlots));
    }
    // Undoes setup in reverse: unexport, drop the connection, stop the thread, and delete the
    // portal only after its thread has finished.
    static void TearDownTestSuite()
    {
        Connection->unregisterObject(PortalPath);
        delete Connection;
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        ServiceThread->quit();
        ServiceThread->wait();
        delete Portal;
        delete ServiceThread;
    }
    // Each test gets an empty config folder as XDG_CONFIG_HOME and no GTK_THEME, so only what the
    // test itself writes can point to dark.
    void SetUp() override
    {
        ASSERT_TRUE(Config.isValid());
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
        qunsetenv("GTK_THEME");
        Portal->Old = false;
    }
    // Releasing the well-known name after each test means the next test starts with no portal
    // answering.
    void TearDown() override { Connection->unregisterService(PortalService); }

    // The portal is reachable only once registerService claims the name, so the values are set
    // before that.
    static void Serve(uint scheme, bool old = false)
    {
        Portal->Scheme = scheme;
        Portal->Old = old;
        ASSERT_TRUE(Connection->registerService(PortalService));
    }
    // Writes gtk-3.0/settings.ini under the test's config folder, replacing any earlier content,
    // with the given theme name and prefer-dark value.
    void PreferDarkInGtkSettings(const char *value, const char *theme = "Adwaita")
    {
        QDir(Config.path()).mkpath(QStringLiteral("gtk-3.0"));
        QFile file(Config.filePath(QStringLiteral("gtk-3.0/settings.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Settings]\ngtk-theme-name=") + theme +
                   "\ngtk-application-prefer-dark-theme=" + value + "\n");
    }

    static inline QThread *ServiceThread = nullptr;
    static inline TPortal *Portal = nullptr;
    static inline QDBusConnection *Connection = nullptr;
    QTemporaryDir Config;
    TDesktopOSUtil Util;
};

// Scheme 1 means dark, and 2 and 0 mean light, whether answered through ReadOne or through the
// double-wrapped Read of an old portal. The name is released after each case so the next Serve can
// claim it again.
TEST_F(IsDarkThemeTest, PortalColourScheme)
{
    struct TCase
    {
        const char *Name;
        uint Scheme;
        bool Old;
        bool Dark;
    } cases[] = {
        {"prefer dark", 1, false, true},
        {"prefer light", 2, false, false},
        {"no preference", 0, false, false},
        {"old portal, prefer dark", 1, true, true},
        {"old portal, prefer light", 2, true, false},
    };
    for (const auto &c : cases) {
        Serve(c.Scheme, c.Old);
        EXPECT_EQ(Util.IsDarkTheme(), c.Dark) << c.Name;
        Connection->unregisterService(PortalService);
    }
}

// With no portal on the bus, no GTK_THEME and a settings file saying 0, the answer is light.
TEST_F(IsDarkThemeTest, NothingAnswersMeansLight)
{
    EXPECT_FALSE(Util.IsDarkTheme());
    PreferDarkInGtkSettings("0");
    EXPECT_FALSE(Util.IsDarkTheme());
}

// Without a portal preference, GTK_THEME "Adwaita:dark" counts as dark and so does prefer-dark 1
// in settings.ini. A portal answering 0 does not override that.
TEST_F(IsDarkThemeTest, GtkPreferenceWhenThePortalHasNone)
{
    qputenv("GTK_THEME", "Adwaita:dark");
    EXPECT_TRUE(Util.IsDarkTheme()) << "GTK_THEME";
    qputenv("GTK_THEME", "Adwaita");
    EXPECT_FALSE(Util.IsDarkTheme());
    PreferDarkInGtkSettings("1");
    EXPECT_TRUE(Util.IsDarkTheme()) << "settings.ini";
    Serve(0);
    EXPECT_TRUE(Util.IsDarkTheme()) << "portal without a preference";
}

// A theme name counts as dark only with a "-dark" suffix, in either letter case, whether it comes
// from GTK_THEME or gtk-theme-name; "Darkish" and "Adwaita-darker" stay light.
TEST_F(IsDarkThemeTest, DarkGtkThemeName)
{
    struct TCase
    {
        const char *Theme;
        bool Dark;
    } cases[] = {
        {"Adwaita-dark", true}, {"Arc-Dark", true}, {"Yaru-dark", true},
        {"Adwaita", false},     {"Darkish", false}, {"Adwaita-darker", false},
    };
    for (const auto &c : cases) {
        PreferDarkInGtkSettings("0");
        qputenv("GTK_THEME", c.Theme);
        EXPECT_EQ(Util.IsDarkTheme(), c.Dark) << "GTK_THEME=" << c.Theme;
        qunsetenv("GTK_THEME");
        PreferDarkInGtkSettings("0", c.Theme);
        EXPECT_EQ(Util.IsDarkTheme(), c.Dark) << "gtk-theme-name=" << c.Theme;
    }
    // The portal's own answer still decides.
    PreferDarkInGtkSettings("0", "Adwaita-dark");
    // A portal answering 2 (light) wins over a dark theme name in settings.ini.
    Serve(2);
    EXPECT_FALSE(Util.IsDarkTheme()) << "portal prefers light";
}

class IsDirWritableTest : public ::testing::Test
{
protected:
    // Runs chattr with one flag and reports success only on a normal exit with status 0. A missing
    // program or the five-second timeout gives false.
    static bool Chattr(const char *flag, const QString &path)
    {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QString::fromLatin1(flag), path});
        return chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit &&
               chattr.exitCode() == 0;
    }
    // Hidden entries are included, so a leftover file with a dot name would still be seen.
    QStringList Entries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // True when even this process can no longer create a file in the folder.
    bool ReallyReadOnly() const
    {
        // Tries to create a file exclusively. A failure means the folder refuses writes for this
        // process; on success the probe is removed again.
        const QByteArray probe = QFile::encodeName(Dir.filePath(QStringLiteral("probe")));
        const int fd = open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0)
            return true;
        close(fd);
        unlink(probe.constData());
        return false;
    }

    QTemporaryDir Dir;
    TDesktopOSUtil Util;
};

TEST_F(IsDirWritableTest, WritableFolderLeavesNothingBehind)
{
    // The folder must still be empty afterwards, so any file made while checking has to be gone.
    EXPECT_TRUE(Util.IsDirWritable(Dir.path()));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(IsDirWritableTest, MissingFolderIsNotWritable)
{
    EXPECT_FALSE(Util.IsDirWritable(Dir.filePath(QStringLiteral("missing"))));
}

TEST_F(IsDirWritableTest, ReadOnlyFolderIsNotWritable)
{
    // Permission bits stop ordinary users; root needs the immutable attribute.
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits alone do not stop root, so the immutable attribute is tried next. If neither
    // works, write permission is restored and the test is skipped.
    bool immutable = false;
    if (!ReallyReadOnly())
        immutable = Chattr("+i", Dir.path());
    if (!ReallyReadOnly()) {
        QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "no way to make a folder read-only for this user here (chattr +i failed)";
    }
    EXPECT_FALSE(Util.IsDirWritable(Dir.path()));
    // The attribute and the owner's write permission are restored before the check for leftovers;
    // this also lets QTemporaryDir remove the folder.
    if (immutable)
        Chattr("-i", Dir.path());
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(IsDirWritableTest, FailedRemovalRaisesTheSystemsError)
{
    // In an append-only folder files can be created but not removed, by root too.
    if (!Chattr("+a", Dir.path()))
        GTEST_SKIP() << "chattr +a is not available here";
    // IsDirWritable must raise a std::system_error carrying EPERM and the folder's path in its
    // message; returning without an error counts as a failure.
    try {
        Util.IsDirWritable(Dir.path());
        ADD_FAILURE() << "no error raised";
    } catch (const std::system_error &error) {
        EXPECT_EQ(error.code().value(), EPERM);
        EXPECT_NE(QString::fromLocal8Bit(error.what()).indexOf(Dir.path()), -1) << error.what();
    }
    // Clearing append-only lets QTemporaryDir delete the folder afterwards.
    Chattr("-a", Dir.path());
}
} // namespace

int main(int argc, char **argv)
{
    // The private bus must be running and its address must be in DBUS_SESSION_BUS_ADDRESS before
    // any test connects, so IsDarkThemeTest's connection and portal lookups go to this daemon.
    TSessionBus bus;
    if (bus.Address.isEmpty()) {
        fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address.toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "OSUtilTest.moc"
