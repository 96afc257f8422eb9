/*
 * Looks up an X atom by name with one blocking intern request.
 */
#include "platform/x11/AtomX11.h"

#include <cstdlib>
#include <cstring>

xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, onlyIfExists ? 1 : 0, uint16_t(std::strlen(name)), name),
        nullptr);
    // A missing reply gives XCB_ATOM_NONE, and freeing a null reply does nothing.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
