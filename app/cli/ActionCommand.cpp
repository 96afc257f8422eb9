/*
 * Asks a running copy to do the command named on the command line, passing on the activation token
 * from the environment, and turns the outcome into an exit code. Every failure also prints one
 * error line.
 */
#include "app/cli/ActionCommand.h"

#include "app/cli/Runner.h"
#include "lang/GUILang.h"
#include "platform/RunningCopy.h"

#include <QCoreApplication>

int RunAction(const TArguments &arguments)
{
    // Scripts read one line on standard error, never Qt's own diagnostics of the bus.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // With argc set to 1, only the program name from Argv reaches QCoreApplication.
    int argc = 1;
    QCoreApplication app(argc, arguments.Argv());
    const QString name = QString::fromUtf8(arguments.Command().Name);
    QString error;
    switch (ActivateRunningCopyAction(name, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), error)) {
    case TActionOutcome::Done:
        return 0;
    case TActionOutcome::NotRunning:
        ErrorLine(arguments, Translate(QStringLiteral("Tintorel is not running.")));
        return 1;
    case TActionOutcome::Failed:
        break;
    }
    // Failed falls through to here, with error filled in by ActivateRunningCopyAction.
    ErrorLine(
        arguments,
        Translate(QStringLiteral("The running Tintorel did not do \"%1\": %2")).arg(name, error));
    return 1;
}
