#pragma once
// The program's application id: the desktop entry's and AppStream's name, the Wayland app id,
// the X11 window class the desktop entry matches, and the base of its session-bus name.

inline constexpr char TintorelAppId[] = "org.tintorel.Tintorel";
