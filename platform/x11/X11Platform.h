#pragma once
#include "platform/Platform.h"

#include <xcb/xcb.h>

// The X11 backend on a connection of its own to $DISPLAY. Throws std::runtime_error when the
// display cannot be opened.
std::unique_ptr<TPlatformServices> CreateX11Platform();

// The backend's own connection when platform is the X11 backend, else nullptr: for tests that
// count the requests the backend makes.
xcb_connection_t *X11ConnectionOf(TPlatformServices &platform);
