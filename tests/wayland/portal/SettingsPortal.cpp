// org.freedesktop.portal.Settings of the stand-in portal (version 1: ReadAll and Read), holding
// only the desktop's appearance preference. Settings (--set):
//   settings.color-scheme   0 no preference (default), 1 prefer dark, 2 prefer light
// Log lines: "Settings Read NAMESPACE KEY", "Settings ReadAll".

#include "wayland/portal/StandInPortal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

using TNamespaces = QMap<QString, QVariantMap>;

const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString ColorScheme = QStringLiteral("color-scheme");

class TSettingsAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version)
public:
    explicit TSettingsAdaptor(QObject *portal) : QDBusAbstractAdaptor(portal)
    {
        qDBusRegisterMetaType<TNamespaces>();
    }
    uint version() const { return 1; }

    static uint Scheme() { return Setting(QStringLiteral("settings.color-scheme")).toUInt(); }

public slots:
    TNamespaces ReadAll(const QStringList &namespaces)
    {
        Log(QStringLiteral("Settings ReadAll"));
        TNamespaces all;
        if (namespaces.isEmpty() || namespaces.contains(Appearance))
            all.insert(Appearance, {{ColorScheme, Scheme()}});
        return all;
    }

    // As version 1 portals answer: the value in one more variant.
    QDBusVariant Read(const QString &space, const QString &key, const QDBusMessage &call)
    {
        Log(QStringLiteral("Settings Read %1 %2").arg(space, key));
        if (space != Appearance || key != ColorScheme) {
            call.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                      QStringLiteral("Requested setting not found")));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(Scheme())));
    }

signals:
    void SettingChanged(const QString &space, const QString &key, const QDBusVariant &value);
};

TPortalInterface Registered("settings", [](QObject *portal) { new TSettingsAdaptor(portal); });

} // namespace

#include "SettingsPortal.moc"
