#pragma once
// Whether an X server is XWayland: a Wayland desktop's X server, which shows X programs only
// their own windows, so every screen read there is black.

#include <xcb/xcb.h>

bool IsXWayland(xcb_connection_t *connection);
