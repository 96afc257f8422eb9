#pragma once
// One running copy per desktop. Usable before any Qt application object exists.

// Looks for a top-level window of this program (WM_CLASS "tintorel", title "Tintorel") on the
// display of $DISPLAY. When found, restores it if iconic, brings it to the front and answers
// true. Answers false when there is none or no X display can be opened. Reads and writes no file.
bool RaiseRunningCopy();
