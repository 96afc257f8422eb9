/*
 * Tells whether a session bus is reachable, from its address variable or the runtime directory's
 * bus socket.
 */
#include "platform/SessionBus.h"

#include <QFile>
#include <QString>

bool HasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFile::exists(runtime + QStringLiteral("/bus"));
}
