#pragma once
// A failed D-Bus call as a person reads it: the common failures in plain words in the user's
// language, followed by the error's name as technical detail ("the desktop did not answer in
// time: org.freedesktop.DBus.Error.NoReply"). Other errors keep their own message, which comes
// from the service and stays as it is.

#include <QString>

class QDBusError;

QString DBusErrorText(const QDBusError &error);
// The same for an error known by its name and message (a QDBusMessage of type ErrorMessage).
QString DBusErrorText(const QString &name, const QString &message);
