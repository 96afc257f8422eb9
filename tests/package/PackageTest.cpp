// The program as a user gets it. `cmake --install` puts the program, its desktop entry, AppStream
// metainfo, icons and manual page in place, and the desktop's own validators accept them. The
// Debian package that CPack builds passes lintian, carries the files a Debian package carries and
// depends on the libraries the program links; installed with dpkg into an empty root, its program
// answers --version and, started there on Xvfb as an ordinary user, shows its window, keeps its
// files in that user's XDG folders and ends cleanly when the window is closed.

#include "x11/XServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString AppId = QStringLiteral(TINTOREL_APP_ID);

// Runs a shell command line, its standard error joined to its output.
TProgramResult Shell(const QString &command, int timeoutMs = 60000)
{
    return RunProgram({"sh", "-c", command + " 2>&1"}, timeoutMs);
}

QString Quote(const QString &text)
{
    QString quoted = text;
    return "'" + quoted.replace("'", "'\\''") + "'";
}

// The files both the install tree and the package hold, below the prefix.
QStringList InstalledFiles()
{
    QStringList files = {
        "bin/tintorel",
        "share/applications/" + AppId + ".desktop",
        "share/metainfo/" + AppId + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
        "share/man/man1/tintorel.1.gz",
        "share/doc/tintorel/copyright",
        "share/doc/tintorel/changelog.Debian.gz",
    };
    for (int size : {16, 32, 48, 64, 128, 256})
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    return files;
}

TEST(InstallTree, HoldsEveryFileAndPassesTheDesktopValidators)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const TProgramResult install = Shell(QStringLiteral("cmake --install %1 --prefix %2")
                                             .arg(Quote(TINTOREL_BUILD_DIR), Quote(prefix.path())));
    ASSERT_EQ(install.ExitCode, 0) << install.Output;
    for (const QString &file : InstalledFiles())
        EXPECT_TRUE(QFileInfo(prefix.filePath(file)).isFile()) << qPrintable(file);
    EXPECT_TRUE(QFileInfo(prefix.filePath("bin/tintorel")).isExecutable());

    const QString desktop = prefix.filePath("share/applications/" + AppId + ".desktop");
    const TProgramResult validDesktop = Shell("desktop-file-validate " + Quote(desktop));
    EXPECT_EQ(validDesktop.ExitCode, 0) << validDesktop.Output;
    EXPECT_EQ(validDesktop.Output, "") << "hints or warnings";

    const QString metainfo = prefix.filePath("share/metainfo/" + AppId + ".metainfo.xml");
    const TProgramResult validMetainfo = Shell("appstreamcli validate --no-net " + Quote(metainfo));
    EXPECT_EQ(validMetainfo.ExitCode, 0) << validMetainfo.Output;
    // Both carry the catalogue's translations, generated at build time, for every language.
    QFile desktopFile(desktop), metainfoFile(metainfo);
    ASSERT_TRUE(desktopFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(metainfoFile.open(QIODevice::ReadOnly));
    const QString desktopText = QString::fromUtf8(desktopFile.readAll());
    const QString metainfoText = QString::fromUtf8(metainfoFile.readAll());
    EXPECT_TRUE(desktopText.contains(QString::fromUtf8("\nGenericName[de]=Farbpipette\n")));
    EXPECT_TRUE(desktopText.contains(QString::fromUtf8("\nComment[ja]=")));
    EXPECT_TRUE(desktopText.contains(QString::fromUtf8("\nKeywords[zh_TW]=")));
    EXPECT_EQ(desktopText.count("\nGenericName["), 19);
    EXPECT_EQ(metainfoText.count("<summary xml:lang="), 19);
    EXPECT_TRUE(metainfoText.contains(QString::fromUtf8(
        "<summary xml:lang=\"fr\">Prélevez des couleurs n'importe où à l'écran</summary>")))
        << qPrintable(metainfoText);
    EXPECT_EQ(metainfoText.count("<li xml:lang=\"pt_BR\">"), 6);
    EXPECT_TRUE(metainfoText.contains("<project_license>GPL-3.0-or-later</project_license>"));
    // The whole tree: the metainfo's desktop entry and icon are found and agree with it.
    const TProgramResult validTree =
        Shell("appstreamcli validate-tree --no-net " + Quote(prefix.path()));
    EXPECT_EQ(validTree.ExitCode, 0) << validTree.Output;

    // The manual page is well formed.
    const TProgramResult man =
        Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
              Quote(prefix.filePath("share/man/man1/tintorel.1.gz")) + " >/dev/null");
    EXPECT_EQ(man.ExitCode, 0) << man.Output;
    EXPECT_EQ(man.Output, "") << "warnings of the manual page";
}

class DebianPackage : public ::testing::Test
{
protected:
    // The package is built once for all tests, with CPack's DEB generator in the build folder.
    static void SetUpTestSuite()
    {
        Out = new QTemporaryDir;
        const TProgramResult r = Shell(QStringLiteral("cd %1 && cpack -G DEB -B %2")
                                           .arg(Quote(TINTOREL_BUILD_DIR), Quote(Out->path())),
                                       240000);
        const QStringList debs = QDir(Out->path()).entryList({"*.deb"}, QDir::Files);
        if (r.ExitCode == 0 && debs.size() == 1)
            Deb = QDir(Out->path()).filePath(debs.first());
        else
            BuildLog = QString::fromStdString(r.Output);
    }
    static void TearDownTestSuite()
    {
        delete Out;
        Out = nullptr;
    }

    void SetUp() override { ASSERT_FALSE(Deb.isEmpty()) << qPrintable(BuildLog); }

    static QString Field(const QString &name)
    {
        return QString::fromStdString(Shell("dpkg-deb -f " + Quote(Deb) + " " + name).Output)
            .trimmed();
    }

    static inline QTemporaryDir *Out = nullptr;
    static inline QString Deb, BuildLog;
};

TEST_F(DebianPackage, CarriesItsFilesAndTheLibrariesItNeeds)
{
    EXPECT_EQ(Field("Package"), "tintorel");
    EXPECT_EQ(Field("Version"), TINTOREL_VERSION_TEXT "-1");
    const QString depends = Field("Depends");
    // Found by dpkg-shlibdeps from the libraries the program links, and the PipeWire library
    // it opens when a Wayland session shares the screen.
    for (const char *library :
         {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libxcb1", "libpipewire-0.3-0"})
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << qPrintable(depends);
    // Everything it depends on is a package of this machine's archive, installed here.
    const TProgramResult satisfied =
        Shell("dpkg-checkbuilddeps -d " + Quote(depends) + " /dev/null");
    EXPECT_EQ(satisfied.ExitCode, 0) << satisfied.Output;

    const QString listing = QString::fromStdString(Shell("dpkg-deb -c " + Quote(Deb)).Output);
    for (const QString &file : InstalledFiles())
        EXPECT_TRUE(listing.contains(" ./usr/" + file + "\n")) << qPrintable(file);
    EXPECT_FALSE(listing.contains(" ./usr/lib")) << "no libraries or build files";
}

TEST_F(DebianPackage, LintianFindsNoError)
{
    const TProgramResult lintian =
        Shell("lintian --fail-on error --tag-display-limit 0 " + Quote(Deb), 240000);
    EXPECT_EQ(lintian.ExitCode, 0) << lintian.Output;
}

TEST_F(DebianPackage, InstalledProgramRunsForAnOrdinaryUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing with dpkg into a root needs root";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Everyone may enter the scratch folder; the user's home belongs to the user (nobody).
    ASSERT_EQ(chmod(QFile::encodeName(work.path()).constData(), 0755), 0);
    const QString root = work.filePath("root"), home = work.filePath("home");
    ASSERT_TRUE(QDir().mkpath(root + "/var/lib/dpkg/info"));
    ASSERT_TRUE(QDir().mkpath(root + "/var/lib/dpkg/updates"));
    QFile(root + "/var/lib/dpkg/status").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(chown(QFile::encodeName(home).constData(), 65534, 65534), 0);

    // An empty root holds none of the libraries: they are this machine's (checked above).
    const TProgramResult install =
        Shell("dpkg --root=" + Quote(root) + " --force-depends -i " + Quote(Deb));
    ASSERT_EQ(install.ExitCode, 0) << install.Output;
    const QString status =
        QString::fromStdString(Shell("dpkg --root=" + Quote(root) + " -s tintorel").Output);
    EXPECT_TRUE(status.contains("Status: install ok installed")) << qPrintable(status);
    const QString exe = root + "/usr/bin/tintorel";

    // As an ordinary user, with a bare environment and no session bus.
    const QStringList user = {
        "setpriv",       "--reuid=65534",
        "--regid=65534", "--clear-groups",
        "env",           "-i",
        "HOME=" + home,  "PATH=/usr/bin:/bin",
        "LANG=C.UTF-8",  "DBUS_SESSION_BUS_ADDRESS=unix:path=" + work.filePath("nobus")};
    const TProgramResult version = RunProgram(user + QStringList{exe, "--version"}, 10000);
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_TRUE(version.Output.starts_with("tintorel " TINTOREL_VERSION_TEXT "\n"))
        << version.Output;
    EXPECT_TRUE(version.Output.ends_with("SPDX-License-Identifier: GPL-3.0-or-later\n"));

    // The first start asks for the language; a settings file in the user's folder answers it.
    ASSERT_TRUE(QDir().mkpath(home + "/.config/tintorel"));
    {
        QFile ini(home + "/.config/tintorel/tintorel.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nLanguage=English\r\n");
    }
    Shell("chown -R 65534:65534 " + Quote(home));

    TXServer server(true);
    std::vector<std::string> argv;
    for (const QString &a : user + QStringList{"DISPLAY=" + server.Display(), exe})
        argv.push_back(a.toStdString());
    const pid_t program = xserver_detail::Spawn(argv);

    QString window;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         window.isEmpty() && std::chrono::steady_clock::now() < end;) {
        const TProgramResult r = Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
        window = QString::fromStdString(r.Output).split('\n').first().trimmed();
        if (window.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (window.isEmpty())
        xserver_detail::Stop(program);
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    // The desktop entry's StartupWMClass names this window class.
    const TProgramResult wmClass = Shell("xprop -id " + window + " WM_CLASS");
    EXPECT_EQ(wmClass.Output, "WM_CLASS(STRING) = \"tintorel\", \"" + AppId.toStdString() + "\"\n");

    // Closed as the window manager's close button does. On a busy machine a close sent in the
    // first moments after the window appeared has gone unanswered; it is asked again, twice.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    int exitCode = -1;
    for (int attempt = 1; attempt <= 3 && exitCode == -1; ++attempt) {
        CloseWindow(c, window.toUInt());
        int waitStatus = 0;
        for (int i = 0; i < 1000; ++i) {
            if (waitpid(program, &waitStatus, WNOHANG) == program) {
                exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -2;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (exitCode == -1) {
            const TProgramResult shown =
                Xdotool({"search", "--onlyvisible", "--name", "^Tintorel$"});
            std::fprintf(stderr, "close %d not answered within 10 s; window shown: %s\n", attempt,
                         shown.Output.empty() ? "no" : "yes");
        }
    }
    xcb_disconnect(c);
    if (exitCode == -1)
        xserver_detail::Stop(program);
    EXPECT_EQ(exitCode, 0) << "-1: still running, -2: killed by a signal";

    // Installed where the user cannot write: the files are the user's, and nothing lands in /usr.
    EXPECT_TRUE(QFile::exists(home + "/.local/share/tintorel/tintorel.txt"));
    EXPECT_FALSE(QFile::exists(root + "/usr/bin/tintorel.ini"));
    QFile ini(home + "/.config/tintorel/tintorel.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("AutoSave=1"));
}

} // namespace
