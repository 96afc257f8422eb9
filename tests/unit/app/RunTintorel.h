#pragma once
// The program run as a user runs it from a shell: a bare environment (no display, no Wayland,
// no session bus), what it prints and its exit status.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TRun
{
    int ExitCode = -1; // -1: it crashed or did not end within a minute
    QString Out, Err;
};

// PATH and HOME=/nonexistent unless env says otherwise; input goes to standard input.
inline TRun RunTintorel(const QStringList &args, QProcessEnvironment env = {},
                        const QByteArray &input = {})
{
    if (!env.contains("PATH"))
        env.insert("PATH", "/usr/bin:/bin");
    if (!env.contains("HOME"))
        env.insert("HOME", "/nonexistent");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TINTOREL_EXE, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    TRun run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The program in the locale lang (LANG; none: the C locale), with a bare environment otherwise.
inline TRun RunTintorelIn(const QString &lang, const QStringList &args)
{
    QProcessEnvironment env;
    if (!lang.isEmpty())
        env.insert("LANG", lang);
    return RunTintorel(args, env);
}
