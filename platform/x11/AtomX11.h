#pragma once
// Atoms by name, asked of the X server.

#include <xcb/xcb.h>

// The atom named name (one round trip). XCB_ATOM_NONE when the server gives no answer, or, with
// onlyIfExists, when no client has made that atom yet.
xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists = false);
