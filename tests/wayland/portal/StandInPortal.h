#pragma once
// The tests' stand-in for the desktop portal: one program that owns
// org.freedesktop.portal.Desktop on the (private) session bus and serves, at
// /org/freedesktop/portal/desktop, the interfaces named on its command line. It answers in
// place of the consent dialogs a person would see. Each interface is a QDBusAbstractAdaptor in
// a file of its own that registers itself with TPortalInterface:
//
//     static TPortalInterface Registered("screencast", [](QObject *portal) {
//         new TScreenCastAdaptor(portal);
//     });
//
// Command line:  tintorel_test_portal [--log FILE] [--set NAME=VALUE]... INTERFACE...
// Prints "ready" on standard output once the name is owned. --set values are read by the
// interfaces with Setting("screencast.answer", "grant"); --log appends one line per call
// (method and the options the test checks) to FILE.

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class TPortalInterface
{
public:
    using TFactory = std::function<void(QObject *portal)>;
    TPortalInterface(const char *name, TFactory factory);
};

// The value of --set NAME=VALUE, or def.
QString Setting(const QString &name, const QString &def = QString());

// Appends a line to the --log file (flushed at once).
void Log(const QString &line);

// The Request object path of a call: built from the caller's unique name and the options'
// handle_token, as the portal documentation says.
QString RequestPath(const QDBusMessage &call, const QVariantMap &options);
// A session path built the same way from session_handle_token.
QString SessionPath(const QDBusMessage &call, const QVariantMap &options);

// Emits org.freedesktop.portal.Request.Response on path (after the method's reply is sent).
void Respond(const QString &path, uint code, const QVariantMap &results = {});
// Emits org.freedesktop.portal.Session.Closed on path.
void CloseSession(const QString &path);
