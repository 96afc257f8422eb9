#pragma once
// The ends of a run other than closing the window, each with the saves of a normal close:
// - SIGTERM (logout, shutdown, systemd), SIGINT (Ctrl+C) and SIGHUP (terminal closed) quit the
//   event loop, so the window is destroyed and saves as when it is closed, and the program ends
//   with exit code 0. The handler only writes the signal's number to a pipe that the event loop
//   watches; a second signal of the same kind ends the program at once, as by default.
// - The session manager asking the program to save its data (logout) writes the list and the
//   settings at once; if the session then ends the program, it closes normally.
// - The program ending from inside the event loop without a close (the toolkit ends it when
//   the connection to the display breaks) still writes the list and the settings on its way out.

class TfmColorPicker;

// Call once, with the window shown and before the event loop runs.
void WatchSessionEnd(TfmColorPicker &window);
