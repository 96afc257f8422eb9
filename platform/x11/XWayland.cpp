#include "platform/x11/XWayland.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>

namespace {

bool HasXWaylandExtension(xcb_connection_t *connection)
{
    // Newer XWayland servers announce themselves with an extension of their own name.
    static const char Name[] = "XWAYLAND";
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(Name), Name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

bool ServerProcessIsXWayland(xcb_connection_t *connection)
{
    // Older ones only by their process: the peer of a local connection's socket.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) !=
            0 ||
        peer.pid <= 0)
        return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(peer.pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Xwayland";
}

} // namespace

bool IsXWayland(xcb_connection_t *connection)
{
    return HasXWaylandExtension(connection) || ServerProcessIsXWayland(connection);
}
