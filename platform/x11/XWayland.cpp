#include "platform/x11/XWayland.h"

#include <cstdlib>
#include <cstring>

bool IsXWayland(xcb_connection_t *connection)
{
    // XWayland announces itself with an extension of its own name.
    static const char Name[] = "XWAYLAND";
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(Name), Name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}
