#pragma once
#include <xcb/xcb.h>

// Brings window (a top-level client window) to the front as a pager would, so that the window
// manager's focus-stealing rules let it through: restored if iconic, raised and focused (with no
// window manager: mapped, raised and given the input focus). Waits until the server has it all.
void RaiseWindowX11(xcb_connection_t *c, xcb_window_t root, xcb_window_t window);
