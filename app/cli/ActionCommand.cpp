#include "app/cli/ActionCommand.h"

#include "app/cli/CommandLineTexts.h"
#include "lang/GUILang.h"
#include "platform/RunningCopy.h"

#include <QCoreApplication>

#include <cstdio>

int RunAction(int argc, char **argv)
{
    // Scripts read one line on standard error, never Qt's own diagnostics of the bus.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString program = StartCommandLineTexts(name);
    auto fail = [&program](const QString &message) {
        const QByteArray line = QStringLiteral("%1: %2\n").arg(program, message).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
        return 1;
    };
    if (argc > 2)
        return UsageError(
            program, Translate(QStringLiteral("The action \"%1\" takes no arguments.")).arg(name));
    QString error;
    switch (ActivateRunningCopyAction(name, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), error)) {
    case TActionOutcome::Done:
        return 0;
    case TActionOutcome::NotRunning:
        return fail(Translate(QStringLiteral("Tintorel is not running.")));
    case TActionOutcome::Failed:
        break;
    }
    return fail(
        Translate(QStringLiteral("The running Tintorel did not do \"%1\": %2")).arg(name, error));
}
