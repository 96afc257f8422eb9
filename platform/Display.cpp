#include "platform/Display.h"

#include "platform/PlatformText.h"

#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Whether a Wayland compositor listens on the socket WAYLAND_DISPLAY names (a name under
// XDG_RUNTIME_DIR, or an absolute path).
bool WaylandReachable()
{
    const QByteArray name =
        qgetenv("WAYLAND_DISPLAY").isEmpty() ? QByteArray("wayland-0") : qgetenv("WAYLAND_DISPLAY");
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

bool X11Reachable()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

QtMessageHandler OtherMessageHandler = nullptr;

// Qt's Wayland plugin warns that it loaded no client buffer integration, which is kept out on
// purpose; every other message goes on as before.
void WithoutBufferIntegrationWarning(QtMsgType type, const QMessageLogContext &context,
                                     const QString &message)
{
    if (type == QtWarningMsg && context.category &&
        qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        message.contains(QLatin1String("client buffer integration")))
        return;
    OtherMessageHandler(type, context, message);
}

} // namespace

TBackendKind BackendFor(const QString &qtPlatform)
{
    if (qtPlatform == QLatin1String("xcb"))
        return TBackendKind::X11;
    if (qtPlatform == QLatin1String("wayland") || qtPlatform == QLatin1String("wayland-egl"))
        return TBackendKind::Wayland;
    return TBackendKind::None;
}

TDisplayChoice ChooseDisplay()
{
    const QByteArray requested = qgetenv("QT_QPA_PLATFORM").trimmed();
    if (!requested.isEmpty()) {
        // The user's choice, which may be a list tried in order ("wayland;xcb") and may carry
        // plugin options after a colon.
        for (const QByteArray &entry : requested.split(';')) {
            // Qt itself takes the name before the first colon, in lower case.
            const QString plugin =
                QString::fromUtf8(entry).section(QLatin1Char(':'), 0, 0).trimmed().toLower();
            if (plugin.isEmpty())
                continue;
            const TBackendKind kind = BackendFor(plugin);
            if ((kind == TBackendKind::X11 && X11Reachable()) ||
                (kind == TBackendKind::Wayland && WaylandReachable()))
                return {entry.trimmed(), {}};
        }
        return {{},
                QStringLiteral("tintorel: ") +
                    PlatformText(QStringLiteral("no usable display: the platform \"%1\" in "
                                                "QT_QPA_PLATFORM is no reachable X11 (xcb) or "
                                                "Wayland (wayland) display"))
                        .arg(QString::fromUtf8(requested))};
    }
    if (!qgetenv("WAYLAND_DISPLAY").isEmpty()) {
        if (WaylandReachable())
            return {"wayland", {}};
        return {{},
                QStringLiteral("tintorel: ") +
                    PlatformText(
                        QStringLiteral("no usable display: cannot connect to the Wayland display "
                                       "\"%1\""))
                        .arg(QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY")))};
    }
    if (!qgetenv("DISPLAY").isEmpty()) {
        if (X11Reachable())
            return {"xcb", {}};
        return {{},
                QStringLiteral("tintorel: ") +
                    PlatformText(
                        QStringLiteral("no usable display: cannot open the X11 display \"%1\""))
                        .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")))};
    }
    return {{},
            QStringLiteral("tintorel: ") +
                PlatformText(QStringLiteral("no usable display: neither WAYLAND_DISPLAY nor "
                                            "DISPLAY is set (start it in a graphical session)"))};
}

void PrepareQtPlatform(const TDisplayChoice &choice)
{
    const QString plugin =
        QString::fromUtf8(choice.Platform).section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    if (plugin != QLatin1String("wayland") ||
        qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    // A name that no integration has: Qt then draws every window in shared memory, as it does
    // for widgets anyway, without loading EGL and the Mesa drivers behind it.
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    OtherMessageHandler = qInstallMessageHandler(WithoutBufferIntegrationWarning);
}
