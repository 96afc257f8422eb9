#pragma once
#include "platform/Platform.h"

// The Wayland backend: the screen through the ScreenCast portal and PipeWire, the pointer from
// the streams' cursor metadata, hotkeys while a window of the program has focus. Global clicks
// and pointer warps do not exist on Wayland.
std::unique_ptr<TPlatformServices> CreateWaylandPlatform();
