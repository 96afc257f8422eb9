// Crash safety of saving: a process that saves large colour lists and a large settings file in a
// loop is killed with SIGKILL at random moments; after every kill each file must hold exactly the
// old or exactly the new content, never a part of either.
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

const QStringList FileNames = {"list.txt", "list.aco", "list.gpl", "settings.ini"};

// Starts the saver; with outFd >= 0 its standard output goes there.
pid_t Spawn(const QStringList &args, int outFd = -1)
{
    std::vector<QByteArray> bytes{QByteArray(ROBUSTNESS_SAVER)};
    for (const QString &a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, ROBUSTNESS_SAVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Runs the saver once for a generation.
void SaveOnce(const QString &dir, int generation)
{
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn({dir, "once", QString::number(generation)}, devNull);
    close(devNull);
    EXPECT_GT(pid, 0);
    const int status = Wait(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saver failed: " << status;
}

int Rounds()
{
    const QByteArray env = qgetenv("TINTOREL_KILL_ROUNDS");
    return env.isEmpty() ? 200 : env.toInt();
}

TEST(KillWhileSaving, EveryFileIsTheOldOrTheNewContent)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString work = tmp.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/ref0"));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/ref1"));
    SaveOnce(tmp.path() + "/ref0", 0);
    SaveOnce(tmp.path() + "/ref1", 1);
    SaveOnce(work, 0);

    QHash<QString, QByteArray> ref[2];
    for (const QString &name : FileNames) {
        for (int g = 0; g < 2; ++g) {
            ref[g][name] =
                ReadWholeFile(tmp.path() + QString("/ref%1/").arg(g) + name, "<missing>");
            ASSERT_FALSE(ref[g][name].isEmpty()) << name.toStdString();
        }
        ASSERT_NE(ref[0][name], ref[1][name]) << name.toStdString();
    }

    // Calibration: how long the first cycle of the four saves takes once the saver is ready
    // (the first cycle of a process is the slowest, and the one the kills aim at).
    const qint64 cycleUs = [&] {
        const QString dir = tmp.path() + "/calibration";
        EXPECT_TRUE(QDir().mkpath(dir));
        int out[2];
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        const pid_t pid = Spawn({dir, "loop"}, out[1]);
        close(out[1]);
        QElapsedTimer timer;
        int ends = 0;
        char c;
        while (ends < 4 && read(out[0], &c, 1) == 1) {
            if (c == 'r')
                timer.start();
            else if (c == 'e')
                ++ends;
        }
        const qint64 us = timer.nsecsElapsed() / 1000;
        kill(pid, SIGKILL);
        Wait(pid);
        close(out[0]);
        return us;
    }();
    ASSERT_GT(cycleUs, 0);

    // Each kill lands at a random moment of the first two cycles after the saver is ready.
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<qint64> delayUs(0, 2 * cycleUs);
    int mixed = 0;  // rounds that stopped between two files of one cycle
    int inside = 0; // rounds that stopped inside a save call
    int saves = 0;  // saves completed over all rounds
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        const pid_t pid = Spawn({work, "loop"}, out[1]);
        close(out[1]);
        ASSERT_GT(pid, 0);
        char ready = 0;
        ASSERT_EQ(read(out[0], &ready, 1), 1);
        ASSERT_EQ(ready, 'r');
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        const int status = Wait(pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself (status " << status << ") in round " << round;
        // The saver's trace: "b" before and "e" after each save.
        QByteArray trace;
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            trace.append(buffer, n);
        close(out[0]);
        saves += trace.count('e');
        if (trace.endsWith('b'))
            ++inside;

        int generations[2] = {0, 0};
        for (const QString &name : FileNames) {
            const QByteArray now = ReadWholeFile(work + "/" + name, "<missing>");
            const int g = now == ref[0][name] ? 0 : now == ref[1][name] ? 1 : -1;
            ASSERT_NE(g, -1) << name.toStdString() << " is neither the old nor the new content "
                             << "after the kill of round " << round << " (seed " << seed << ", "
                             << now.size() << " bytes)";
            ++generations[g];
        }
        if (generations[0] && generations[1])
            ++mixed;
        // Temporary files of an interrupted save may be left behind; clear them between rounds.
        for (const QString &name : QDir(work).entryList(QDir::Files | QDir::Hidden))
            if (!FileNames.contains(name))
                QFile::remove(work + "/" + name);
    }
    RecordProperty("rounds_killed_between_two_files", mixed);
    RecordProperty("rounds_killed_inside_a_save", inside);
    std::printf("%d rounds, %d saves completed: %d kills fell inside a save, %d left files of two "
                "generations (seed %u)\n",
                rounds, saves, inside, mixed, seed);
    // The kills must fall inside saves, or the test proves nothing.
    EXPECT_GT(inside, rounds / 2);
}

} // namespace
