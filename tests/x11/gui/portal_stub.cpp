// A stand-in for the desktop portal's settings on the session bus, for tests and screenshots:
// org.freedesktop.portal.Settings answers "color-scheme" of "org.freedesktop.appearance" with
// the given number (1 prefer dark, 2 prefer light, 0 no preference). Prints "ready" once it
// owns the portal's name and runs until it is terminated.
// Usage: tintorel_portal_stub <scheme>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

#include <cstdio>

class TPortalSettings : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit TPortalSettings(uint scheme) : FScheme(scheme) {}

public slots:
    QDBusVariant ReadOne(const QString &nameSpace, const QString &key)
    {
        if (!Known(nameSpace, key))
            return {};
        return QDBusVariant(QVariant::fromValue(FScheme));
    }
    // The older call: the value wrapped in one more variant.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (!Known(nameSpace, key))
            return {};
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(FScheme))));
    }

private:
    bool Known(const QString &nameSpace, const QString &key)
    {
        if (nameSpace == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return true;
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), key);
        return false;
    }

    uint FScheme;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tintorel_portal_stub <scheme>\n");
        return 2;
    }
    TPortalSettings settings(QByteArray(argv[1]).toUInt());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot serve the portal: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "portal_stub.moc"
