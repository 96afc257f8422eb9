#pragma once
// The user's session bus, without ever starting one.

// Whether a session bus can be reached: DBUS_SESSION_BUS_ADDRESS is set, or the systemd user
// bus socket exists. Without either, libdbus would launch a bus of its own for the X display,
// which outlives the program; callers then go without the bus instead.
bool HasSessionBus();
