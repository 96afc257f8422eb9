// org.freedesktop.portal.Screenshot of the stand-in portal: PickColor answers in place of the
// desktop's colour picker, where a person would click a pixel. Settings (--set):
//   screenshot.answer  grant (default), refuse (the person closed the picker) or fail
//   screenshot.color   the picked colour's channels from 0 to 1 (default "0.2,0.4,0.8")
// Log lines: "PickColor parent_window=..", "Screenshot" (answered with a failure: the stand-in
// takes no screenshots).

#include "wayland/portal/StandInPortal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace {

struct TRgb
{
    double R = 0, G = 0, B = 0;
};

QDBusArgument &operator<<(QDBusArgument &arg, const TRgb &c)
{
    arg.beginStructure();
    arg << c.R << c.G << c.B;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, TRgb &c)
{
    arg.beginStructure();
    arg >> c.R >> c.G >> c.B;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(TRgb)

namespace {

class TScreenshotAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    explicit TScreenshotAdaptor(QObject *portal) : QDBusAbstractAdaptor(portal)
    {
        qDBusRegisterMetaType<TRgb>();
    }
    uint version() const { return 2; }

public slots:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options,
                               const QDBusMessage &call)
    {
        Log(QStringLiteral("Screenshot"));
        const QString request = RequestPath(call, options);
        Respond(request, 2);
        return QDBusObjectPath(request);
    }

    QDBusObjectPath PickColor(const QString &parentWindow, const QVariantMap &options,
                              const QDBusMessage &call)
    {
        Log(QStringLiteral("PickColor parent_window=") + parentWindow);
        const QString request = RequestPath(call, options);
        const QString answer =
            Setting(QStringLiteral("screenshot.answer"), QStringLiteral("grant"));
        if (answer == QLatin1String("refuse")) {
            Respond(request, 1);
        } else if (answer == QLatin1String("fail")) {
            Respond(request, 2);
        } else {
            const QStringList rgb =
                Setting(QStringLiteral("screenshot.color"), QStringLiteral("0.2,0.4,0.8"))
                    .split(QLatin1Char(','));
            const TRgb colour{rgb.value(0).toDouble(), rgb.value(1).toDouble(),
                              rgb.value(2).toDouble()};
            Respond(request, 0, {{QStringLiteral("color"), QVariant::fromValue(colour)}});
        }
        return QDBusObjectPath(request);
    }
};

TPortalInterface Registered("screenshot", [](QObject *portal) { new TScreenshotAdaptor(portal); });

} // namespace

#include "ScreenshotPortal.moc"
