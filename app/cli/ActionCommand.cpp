#include "app/cli/ActionCommand.h"

#include "app/cli/CommandText.h"
#include "lang/GUILang.h"
#include "platform/RunningCopy.h"

#include <QCoreApplication>

int RunAction(int argc, char **argv)
{
    // Scripts read one line on standard error, never Qt's own diagnostics of the bus.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    UseLocaleLanguage();
    const QString name = QString::fromLocal8Bit(argv[1]);
    if (argc > 2) {
        PrintError(Translate(QStringLiteral("The action \"%1\" takes no arguments."))
                       .arg(name));
        return 2;
    }
    QString error;
    switch (ActivateRunningCopyAction(name, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), error)) {
    case TActionOutcome::Done:
        return 0;
    case TActionOutcome::NotRunning:
        PrintError(Translate(QStringLiteral("Tintorel is not running.")));
        return 1;
    case TActionOutcome::Failed:
        break;
    }
    PrintError(Translate(QStringLiteral("The running Tintorel did not do \"%1\": %2"))
                   .arg(name, error));
    return 1;
}
