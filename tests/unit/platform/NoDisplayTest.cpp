// The shipped program without a usable display: one line on standard error, exit status 1, no
// window and no settings file written. Qt platforms without a screen backend (the offscreen
// platform of the widget tests among them) count as no display.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(NoDisplayTest, SaysSoInOneLineAndExitsNonZero)
{
    struct TCase
    {
        const char *Name;
        QStringList Set; // NAME=VALUE; empty value: removed
    } cases[] = {
        {"no display at all", {"WAYLAND_DISPLAY=", "DISPLAY=", "QT_QPA_PLATFORM="}},
        {"offscreen platform asked for", {"QT_QPA_PLATFORM=offscreen"}},
        {"X11 display not there", {"WAYLAND_DISPLAY=", "DISPLAY=:4097", "QT_QPA_PLATFORM="}},
        {"Wayland display not there",
         {"WAYLAND_DISPLAY=tintorel-no-such-display", "DISPLAY=", "QT_QPA_PLATFORM="}},
    };
    for (const TCase &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString exe = dir.filePath(QStringLiteral("tintorel"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TINTOREL_EXE), exe));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        for (const QString &s : c.Set) {
            const QString name = s.section(QLatin1Char('='), 0, 0);
            const QString value = s.section(QLatin1Char('='), 1);
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(exe, {});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.Name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.Name;
        EXPECT_EQ(program.exitCode(), 1) << c.Name;
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << c.Name << ": " << error.toStdString();
        EXPECT_TRUE(error.startsWith(QLatin1String("tintorel: no usable display")))
            << c.Name << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tintorel.ini")))) << c.Name;
    }
}

} // namespace
