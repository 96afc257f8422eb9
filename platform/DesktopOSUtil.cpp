/*
 * Answers whether the desktop prefers a dark colour scheme and whether a folder accepts new files.
 * The dark check asks the desktop portal's settings over the session bus for the appearance colour
 * scheme, trying ReadOne first and then Read, each call blocking with a short timeout. When the
 * portal gives no preference, GTK's environment variable and settings file decide. The write check
 * creates and then removes a uniquely named hidden file in the folder.
 */
#include "platform/DesktopOSUtil.h"

#include "platform/PlatformText.h"
#include "platform/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {
// Each portal call can block the caller for up to this long, so with the fallback to Read,
// PortalColorScheme can wait up to about a second.
constexpr int PortalTimeoutMs = 500;

// One variant level of a D-Bus reply argument unwrapped.
QVariant Unwrap(const QVariant &value)
{
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

// Returns the unsigned scheme the portal reports, or -1 when there is no session bus, the call
// fails or returns nothing, or the value is not a number. Callers treat any negative as no answer.
int AskPortal(const QString &method)
{
    if (!HasSessionBus())
        return -1;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return -1;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("org.freedesktop.portal.Settings"), method);
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, PortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    QVariant value = Unwrap(reply.arguments().first());
    // Without this second unwrap, Read's value would still be a variant when it reaches the number
    // conversion.
    if (method == QLatin1String("Read"))
        value = Unwrap(value); // Read wraps the value in one more variant
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? int(scheme) : -1;
}

// A GTK theme whose name ends in "-dark" ("Adwaita-dark", "Arc-Dark") is a dark theme.
bool IsDarkThemeName(const QString &name)
{
    return name.trimmed().endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

bool GtkPrefersDark()
{
    // GTK_THEME is "name" or "name:variant".
    const QString theme = qEnvironmentVariable("GTK_THEME");
    // Examples: GTK_THEME "Adwaita:dark" matches by its variant, and "Arc-Dark" matches by its
    // name.
    if (theme.section(QLatin1Char(':'), 1).compare(QLatin1String("dark"), Qt::CaseInsensitive) ==
            0 ||
        IsDarkThemeName(theme.section(QLatin1Char(':'), 0, 0)))
        return true;
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/gtk-3.0/settings.ini");
    if (!QFile::exists(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    const QString value =
        settings.value(QStringLiteral("Settings/gtk-application-prefer-dark-theme")).toString();
    return value == QLatin1String("1") ||
           value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           IsDarkThemeName(settings.value(QStringLiteral("Settings/gtk-theme-name")).toString());
}
} // namespace

int PortalColorScheme()
{
    const int scheme = AskPortal(QStringLiteral("ReadOne"));
    return scheme >= 0 ? scheme : AskPortal(QStringLiteral("Read"));
}

bool TDesktopOSUtil::IsDarkTheme()
{
    const int scheme = PortalColorScheme();
    // In the portal's color-scheme setting, 1 asks for dark and 2 for light. Zero, any other value
    // or no answer at all leave the choice to GTK.
    if (scheme == 1)
        return true;
    if (scheme == 2)
        return false;
    return GtkPrefersDark();
}

bool TDesktopOSUtil::IsDirWritable(const QString &dir)
{
    // An empty dir tests the current working directory.
    const QString folder = dir.isEmpty() ? QStringLiteral(".") : dir;
    std::string path =
        QFile::encodeName(folder + QStringLiteral("/.tintorel-XXXXXX")).toStdString();
    // mkostemp fills in the six X characters and creates the file only if that name is new, so an
    // existing file is never touched. Any failure, such as a missing or read-only folder, gives
    // false rather than throwing.
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The test file now exists, so failing to remove it is reported as an error with errno, not
    // answered with false.
    close(fd);
    // The system's reason follows the message, as the system gives it.
    if (unlink(path.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(),
                                PlatformText(QStringLiteral("Cannot remove the test file %1"))
                                    .arg(QFile::decodeName(path.c_str()))
                                    .toStdString());
    return true;
}
