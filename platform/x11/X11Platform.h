#pragma once
#include "platform/Platform.h"

// The X11 backend on a connection of its own to $DISPLAY. Throws std::runtime_error when the
// display cannot be opened.
std::unique_ptr<TPlatformServices> CreateX11Platform();
