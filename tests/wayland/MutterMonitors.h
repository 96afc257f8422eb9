#pragma once
// The monitors mutter shows, from org.gnome.Mutter.DisplayConfig's GetCurrentState on the
// session bus: the connector of each monitor in use, in mutter's order of its logical monitors.
// A connector names the monitor to mutter's RecordMonitor.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

inline QStringList MutterConnectors()
{
    const QString service = QStringLiteral("org.gnome.Mutter.DisplayConfig");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
                                       service, QStringLiteral("GetCurrentState")),
        QDBus::Block, 10000);
    // (serial, monitors, logical_monitors a(iiduba(ssss)a{sv}), properties)
    const QVariant logical = reply.arguments().value(2);
    if (reply.type() != QDBusMessage::ReplyMessage ||
        logical.userType() != qMetaTypeId<QDBusArgument>())
        return {};
    QStringList connectors;
    const QDBusArgument arg = qvariant_cast<QDBusArgument>(logical);
    arg.beginArray();
    while (!arg.atEnd()) {
        int x = 0, y = 0;
        double scale = 1;
        uint transform = 0;
        bool primary = false;
        arg.beginStructure();
        arg >> x >> y >> scale >> transform >> primary;
        arg.beginArray();
        while (!arg.atEnd()) {
            QString connector, vendor, product, serial;
            arg.beginStructure();
            arg >> connector >> vendor >> product >> serial;
            arg.endStructure();
            connectors << connector;
        }
        arg.endArray();
        arg.endStructure(); // the properties are not read
    }
    arg.endArray();
    return connectors;
}
